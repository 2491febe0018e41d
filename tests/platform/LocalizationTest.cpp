/*
 * Checks how the language is chosen and how its table of translations is loaded. A language comes
 * from an explicit code or from the locale variables, is cut down to its first part, and selects a
 * JSON table under i18n in the resource root; English is the fallback. Language, resource root and
 * environment are shared by the whole process, so helper types restore them after each test that
 * changes them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>

#include "platform/Localization.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"

namespace quorvel {
namespace {

// Sets locale variables for one test and puts the old values back.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    // The old values are copied before anything is unset, because the pointers from getenv need
    // not stay valid once the environment changes.
    for (const char* name : kNames)
      if (const char* v = std::getenv(name)) saved_[name] = v;
    for (const char* name : kNames) unsetenv(name);
  }
  ~LocaleEnvironment() {
    // Clearing first matters for variables that were not set before: they have no saved value and
    // must end up unset again.
    for (const char* name : kNames) unsetenv(name);
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }
  void Set(const char* name, const char* value) { setenv(name, value, 1); }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::map<std::string, std::string> saved_;
};

struct LocalizationFixture : ::testing::Test {
  ~LocalizationFixture() override {
    // The root goes back first, since SetLanguage() reads its table from the current root, which
    // may be a test's own folder.
    Resources::SetRoot(QUORVEL_DEFAULT_RESOURCES);
    Localization::SetLanguage(Localization::kEnglish);
  }
  // A resource folder of our own with the given i18n tables.
  void UseTables(const std::map<std::string, std::string>& tables) {
    // The process id keeps test processes that run side by side out of each other's folders.
    dir = std::filesystem::path(testing::TempDir()) / ("i18n_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "i18n");
    for (const auto& [name, text] : tables) std::ofstream(dir / "i18n" / (name + ".json")) << text;
    ASSERT_TRUE(Resources::SetRoot(dir));
  }
  std::filesystem::path dir;
};

TEST(LocalizationLocale, LanguageIsTheFirstPartOfTheLocaleName) {
  // The name is cut at "_", "-", "." or "@" and put in lower case. "C", "POSIX" and an empty name
  // stand for no language and give an empty string.
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "de"}, {"de", "de"},   {"en_US", "en"},     {"pt-BR", "pt"}, {"sr_RS@latin", "sr"},
      {"FR_fr", "fr"},       {"C", ""},      {"C.UTF-8", ""},     {"POSIX", ""},   {"", ""},
  };
  for (const auto& [locale, language] : cases) EXPECT_EQ(Localization::LanguageFromLocale(locale), language) << locale;
}

TEST(LocalizationLocale, EnvironmentFollowsLcAllThenLcMessagesThenLang) {
  LocaleEnvironment env;
  EXPECT_EQ(Localization::LanguageFromEnvironment(), "");
  // The variables are set from the weakest to the strongest, so each new value has to override the
  // one before it.
  env.Set("LANG", "fr_FR.UTF-8");
  EXPECT_EQ(Localization::LanguageFromEnvironment(), "fr");
  env.Set("LC_MESSAGES", "de_DE.UTF-8");
  EXPECT_EQ(Localization::LanguageFromEnvironment(), "de");
  env.Set("LC_ALL", "");  // set but empty: does not count
  EXPECT_EQ(Localization::LanguageFromEnvironment(), "de");
  env.Set("LC_ALL", "en_GB.UTF-8");
  EXPECT_EQ(Localization::LanguageFromEnvironment(), "en");
}

TEST_F(LocalizationFixture, ShippedGermanTranslatesAndEnglishHasNoTranslations) {
  ASSERT_TRUE(Localization::SetLanguage("de_DE.UTF-8"));
  EXPECT_EQ(Localization::language(), "de");
  EXPECT_EQ(Localization::Translate("Cancel"), std::optional<std::string>("Abbrechen"));
  // The placeholder stays in the text, to be filled in by the caller.
  EXPECT_EQ(Localization::Translate("{0} days ago"), std::optional<std::string>("vor {0} Tagen"));
  EXPECT_EQ(Localization::Translate("No such phrase in any table"), std::nullopt);
  ASSERT_TRUE(Localization::SetLanguage("en"));
  EXPECT_EQ(Localization::language(), "en");
  const auto cancel = Localization::Translate("Cancel");
  EXPECT_TRUE(!cancel || *cancel == "Cancel");  // English may map phrases to themselves
}

TEST_F(LocalizationFixture, OptionBeatsEnvironmentAndEnvironmentIsTheFallback) {
  LocaleEnvironment env;
  env.Set("LANG", "de_AT.UTF-8");
  EXPECT_EQ(Localization::Initialize("en"), "en");
  EXPECT_EQ(Localization::Initialize(""), "de");
  // LC_ALL is not empty, so it hides the German LANG. It names no language either, and the result
  // is English and not "de".
  env.Set("LC_ALL", "C");
  EXPECT_EQ(Localization::Initialize(""), "en");
}

TEST_F(LocalizationFixture, UnknownOrMalformedLanguageFallsBackToEnglish) {
  // Starts from German so that a table left over after a failed change would show up as
  // "Abbrechen".
  ASSERT_TRUE(Localization::SetLanguage("de"));
  struct Case {
    const char* code;
    const char* logged;
  };
  // "xx" has the form of a code but no table. The others fail on their form already: a path, a
  // single letter, and seven letters.
  const Case cases[] = {
      {"xx", "No translation table for \"xx\"; using English"},
      {"../../etc/passwd", "is not a language code; using English"},
      {"d", "is not a language code; using English"},
      {"deutsch", "is not a language code; using English"},
  };
  for (const auto& c : cases) {
    // A new capture per case keeps the expected count at 1.
    LogCapture log;
    EXPECT_FALSE(Localization::SetLanguage(c.code)) << c.code;
    EXPECT_EQ(Localization::language(), "en") << c.code;
    EXPECT_EQ(Localization::Translate("Cancel").value_or("Cancel"), "Cancel") << c.code;  // German is gone
    EXPECT_EQ(log.Count(c.logged), 1) << c.code;
  }
}

TEST_F(LocalizationFixture, BrokenTablesAreRefusedAndOddEntriesSkipped) {
  // The German table has one usable entry and three that are skipped: a number, an empty text and
  // an object. The French one lacks its closing brace, and the Italian one is valid JSON but an
  // array.
  UseTables({{"en", "{}"},
             {"de", R"({"Yes": "Ja", "Count": 3, "Empty": "", "Nested": {"a": "b"}})"},
             {"fr", "{\"Yes\": \"Oui\""},
             {"it", "[\"Si\"]"}});
  {
    LogCapture log;
    EXPECT_TRUE(Localization::SetLanguage("de"));
    EXPECT_EQ(Localization::Translate("Yes"), std::optional<std::string>("Ja"));
    EXPECT_EQ(Localization::Translate("Count"), std::nullopt);
    EXPECT_EQ(Localization::Translate("Empty"), std::nullopt);  // an empty text would blank the screen
    EXPECT_EQ(Localization::Translate("Nested"), std::nullopt);
    EXPECT_EQ(log.Count("3 entries are not texts and were skipped"), 1);
  }
  for (const char* code : {"fr", "it"}) {
    LogCapture log;
    EXPECT_FALSE(Localization::SetLanguage(code)) << code;
    EXPECT_EQ(Localization::language(), "en");
    // German was active before, so "Ja" here would mean that the old table survived; the English
    // table is empty.
    EXPECT_EQ(Localization::Translate("Yes"), std::nullopt);
    EXPECT_EQ(log.Count(std::string("Table i18n/") + code + " is not a JSON object"), 1) << code;
  }
}

}  // namespace
}  // namespace quorvel
