#pragma once
// Translation of phrase names into the current language. Phrase names are the
// English texts, so English needs no table entries: a phrase the table lacks has
// no translation and callers show the name itself.
//
// Tables are the text resources "i18n/<language>", JSON objects of phrase name to
// translation. The language comes from a given code (the --lang option) or else
// from the locale of the environment; a language without a table falls back to
// English.
#include <optional>
#include <string>

namespace quorvel {

class Localization {
 public:
  static constexpr const char* kEnglish = "en";

  // Picks the language (`code` when not empty, else the environment's) and loads
  // its table. Returns the language in use.
  static std::string Initialize(const std::string& code = "");
  // Loads the table of `code` ("de", "de_DE.UTF-8" and "de-DE" all mean German).
  // False, with English in use, when the code is malformed or has no table.
  static bool SetLanguage(const std::string& code);
  static const std::string& language();

  // The translation, or nothing when the current table lacks the phrase.
  static std::optional<std::string> Translate(const std::string& phraseName);

  // The language part of a locale name: "de_DE.UTF-8" -> "de"; "" for "C" and "POSIX".
  static std::string LanguageFromLocale(const std::string& locale);
  // From LC_ALL, else LC_MESSAGES, else LANG (the first one set and not empty).
  static std::string LanguageFromEnvironment();
};

}  // namespace quorvel
