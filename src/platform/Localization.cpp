/*
 * Holds one table of phrase translations for the whole process and fills it from a JSON text
 * resource. A locale string, given or taken from the environment, is cut down to a bare language
 * code, checked, and used to name the resource; lookups then read whichever table was loaded last.
 * A failed load ends with English in use. The table has no lock, so loading and lookups belong on
 * one thread.
 */
#include "platform/Localization.h"

#include <cctype>
#include <cstdlib>
#include <unordered_map>

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"

namespace quorvel {
namespace {

struct Table {
  std::string language = Localization::kEnglish;
  std::unordered_map<std::string, std::string> phrases;
};

Table& Current() {
  static Table table;
  return table;
}

// Lower-case letters only, 2 or 3 of them: anything else is not a language and
// never reaches the resource path.
bool IsLanguageCode(const std::string& code) {
  if (code.size() < 2 || code.size() > 3) return false;
  for (char c : code)
    if (c < 'a' || c > 'z') return false;
  return true;
}

// Adds to `out` without clearing it. Both failures return before the first insertion, so `out` is
// unchanged on false.
bool LoadTable(const std::string& language, std::unordered_map<std::string, std::string>& out) {
  const auto text = Resources::LoadText("i18n/" + language);
  if (!text) return false;
  const auto json = ParseJson(*text);
  if (!json || !json->is_object()) {
    Log("[Localization][SetLanguage] Table i18n/" + language + " is not a JSON object");
    return false;
  }
  int skipped = 0;
  for (const auto& [phrase, value] : json->items()) {
    // The type test comes first, as get_ref needs a string. Blank entries are left out so that a
    // lookup finds nothing and the caller can show the phrase name.
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
      ++skipped;
      continue;
    }
    out.emplace(phrase, value.get<std::string>());
  }
  if (skipped > 0)
    Log("[Localization][SetLanguage] Table i18n/" + language + ": " + std::to_string(skipped) +
        " entries are not texts and were skipped");
  return true;
}

}  // namespace

std::string Localization::LanguageFromLocale(const std::string& locale) {
  // "C.UTF-8" needs the prefix test: the loop below would cut it to "c".
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "";
  std::string code;
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return code;
}

std::string Localization::LanguageFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable set decides even when it names no language: LC_ALL=C with LANG=de_DE
    // gives "", not "de".
    if (value && *value) return LanguageFromLocale(value);
  }
  return "";
}

std::string Localization::Initialize(const std::string& code) {
  const std::string chosen = code.empty() ? LanguageFromEnvironment() : code;
  SetLanguage(chosen.empty() ? kEnglish : chosen);
  return language();
}

bool Localization::SetLanguage(const std::string& code) {
  Table& table = Current();
  table.phrases.clear();
  table.language = kEnglish;
  const std::string language = LanguageFromLocale(code);
  if (!IsLanguageCode(language)) {
    Log("[Localization][SetLanguage] \"" + code + "\" is not a language code; using English");
    LoadTable(kEnglish, table.phrases);
    return false;
  }
  // Filled aside and moved in after success, together with the language code.
  std::unordered_map<std::string, std::string> phrases;
  if (!LoadTable(language, phrases)) {
    if (language != kEnglish) {
      Log("[Localization][SetLanguage] No translation table for \"" + language + "\"; using English");
      LoadTable(kEnglish, table.phrases);
    }
    // English without a table still counts as success, because phrase names are the English texts.
    return language == kEnglish;
  }
  table.language = language;
  table.phrases = std::move(phrases);
  return true;
}

const std::string& Localization::language() { return Current().language; }

std::optional<std::string> Localization::Translate(const std::string& phraseName) {
  const Table& table = Current();
  auto it = table.phrases.find(phraseName);
  if (it == table.phrases.end()) return std::nullopt;
  return it->second;
}

}  // namespace quorvel
