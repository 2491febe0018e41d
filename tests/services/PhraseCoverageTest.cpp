// Every phrase the code hands to localizeText as a string literal must be in every
// shipped translation table. Adding a phrase without translating it fails here,
// with the list of what each table lacks.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/Json.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Reads the C++ string literal starting at text[i] == '"'; i ends past its closing quote.
bool ReadLiteral(const std::string& text, size_t& i, std::string& out) {
  ++i;
  while (i < text.size() && text[i] != '"') {
    char c = text[i++];
    if (c == '\n') return false;
    if (c == '\\' && i < text.size()) {
      const char e = text[i++];
      switch (e) {
        case 'n': c = '\n'; break;
        case 't': c = '\t'; break;
        case 'r': c = '\r'; break;
        case '0': c = '\0'; break;
        default: c = e; break;  // \" \\ \' \?
      }
    }
    out += c;
  }
  if (i >= text.size()) return false;
  ++i;
  return true;
}

// The literal phrases of every call to localizeText, or to the game's thin wrappers
// around it (Localize, L), in the text; adjacent literals join.
std::vector<std::string> PhrasesIn(const std::string& text) {
  static const std::string kCalls[] = {"localizeText", "Localize", "L"};
  std::vector<std::string> phrases;
  for (const std::string& call : kCalls) {
    for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
      if (at > 0 && IsIdentifierChar(text[at - 1])) continue;
      size_t i = at + call.size();
      while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
      if (i >= text.size() || text[i] != '(') continue;
      ++i;
      std::string phrase;
      bool any = false;
      while (true) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size() || text[i] != '"') break;
        if (!ReadLiteral(text, i, phrase)) break;
        any = true;
      }
      if (any) phrases.push_back(phrase);
    }
  }
  return phrases;
}

fs::path SourceRoot() { return fs::path(QUORVEL_DEFAULT_RESOURCES).parent_path(); }

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Phrase -> the first file that uses it.
std::map<std::string, std::string> PhrasesOfTheCode() {
  std::map<std::string, std::string> phrases;
  for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / "src")) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    for (auto& phrase : PhrasesIn(ReadFile(entry.path())))
      phrases.emplace(phrase, fs::relative(entry.path(), SourceRoot()).string());
  }
  return phrases;
}

TEST(PhraseScanner, FindsLiteralPhrasesOfLocalizeTextCalls) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {R"(TextManager::localizeText("Hello");)", {"Hello"}},
      {R"(localizeText("Say \"hi\"", {name}))", {"Say \"hi\""}},
      {R"(localizeText( "Two " "parts" ))", {"Two parts"}},
      {R"(localizeText("Back\\slash"); localizeText("Line\nbreak"))", {"Back\\slash", "Line\nbreak"}},
      {R"(localizeText(phraseName); localizeText(std::string("x")))", {}},
      {R"(mylocalizeText("Not ours"); localizeTextLater("Nor this"))", {}},
      {"localizeText(\"Unclosed\n\")", {}},
      {R"(L("Exit"); ServiceCalls::Localize("Continue"); URL("no"); CALL("no"))", {"Continue", "Exit"}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(PhrasesIn(text), expected) << text;
}

TEST(PhraseCoverage, EveryShippedTranslationHasEveryPhraseOfTheCode) {
  const auto phrases = PhrasesOfTheCode();
  ASSERT_FALSE(phrases.empty()) << "no localizeText phrases found under " << (SourceRoot() / "src");
  const fs::path tables = SourceRoot() / "resources" / "i18n";
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(tables)) {
    if (entry.path().extension() != ".json" || entry.path().stem() == "en") continue;
    ++checked;
    const auto json = ParseJson(ReadFile(entry.path()));
    ASSERT_TRUE(json && json->is_object()) << entry.path() << " is not a JSON object";
    std::ostringstream missing;
    int count = 0;
    for (const auto& [phrase, file] : phrases) {
      auto it = json->find(phrase);
      if (it == json->end() || !it->is_string() || it->get<std::string>().empty()) {
        missing << "\n  \"" << phrase << "\"  (" << file << ")";
        ++count;
      }
    }
    EXPECT_EQ(count, 0) << entry.path().filename().string() << " lacks " << count << " phrases:" << missing.str();
  }
  EXPECT_GT(checked, 0) << "no translation table besides English in " << tables;
}


// Most phrase names are the English text itself, but a name with a note in brackets
// ("YES(confirm)") is not fit to show: English needs its own entry for it.
TEST(PhraseCoverage, AnnotatedPhraseNamesHaveAnEnglishText) {
  const auto english = ParseJson(ReadFile(SourceRoot() / "resources" / "i18n" / "en.json"));
  ASSERT_TRUE(english && english->is_object());
  int annotated = 0;
  for (const auto& [phrase, file] : PhrasesOfTheCode()) {
    if (phrase.size() < 3 || phrase.back() != ')' || phrase.find('(') == std::string::npos) continue;
    ++annotated;
    auto it = english->find(phrase);
    EXPECT_TRUE(it != english->end() && it->is_string() && !it->get<std::string>().empty() &&
                it->get<std::string>().find('(') == std::string::npos)
        << "\"" << phrase << "\" (" << file << ") needs an English text in en.json";
  }
  EXPECT_GT(annotated, 0) << "expected at least \"YES(confirm)\" among the phrases";
}

// The English table gives every phrase its finished text, in one voice: sentence
// case (no shouting captions beside "Cancel"), one spelling of colour, lines not rows.
TEST(PhraseCoverage, EnglishGivesEveryPhraseItsFinishedTextConsistently) {
  const auto english = ParseJson(ReadFile(SourceRoot() / "resources" / "i18n" / "en.json"));
  ASSERT_TRUE(english && english->is_object());
  for (const auto& [phrase, file] : PhrasesOfTheCode()) {
    auto it = english->find(phrase);
    EXPECT_TRUE(it != english->end() && it->is_string() && !it->get<std::string>().empty())
        << "\"" << phrase << "\" (" << file << ") has no English text in en.json";
  }
  for (const auto& [phrase, value] : english->items()) {
    ASSERT_TRUE(value.is_string()) << phrase;
    const std::string text = value.get<std::string>();
    int letters = 0, capitals = 0;
    for (const char c : text) {
      if (!std::isalpha(static_cast<unsigned char>(c))) continue;
      ++letters;
      if (std::isupper(static_cast<unsigned char>(c))) ++capitals;
    }
    EXPECT_FALSE(letters > 2 && capitals == letters) << "\"" << text << "\" is all capitals";
    EXPECT_EQ(text.find("color"), std::string::npos) << "\"" << text << "\": the game writes \"colour\"";
    EXPECT_EQ(text.find(" row"), std::string::npos) << "\"" << text << "\": the board has lines, not rows";
  }
}

}  // namespace
}  // namespace quorvel
