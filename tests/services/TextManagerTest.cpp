/*
 * Checks phrase lookup and placeholder filling, then the message boxes opened through TextManager.
 * The text tests call the static functions directly under the current language. The box test adds
 * a recording audio device and a sound library with just the click set, so that one tap on OK can
 * be followed to its log line, its sound and the next box in the queue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Localization.h"
#include "platform/base/Log.h"
#include "platform/MessageBoxManager.h"
#include "platform/Text.h"
#include "services/SoundBase.h"
#include "services/SoundLibrary.h"
#include "services/TextManager.h"
#include "ServicesFixture.h"

namespace quorvel {
namespace {

// The language is global state shared by the tests. The destructor also runs when an ASSERT leaves
// a test early; it sets English, not whatever language was active before.
struct LanguageGuard {
  explicit LanguageGuard(const char* code) { Localization::SetLanguage(code); }
  ~LanguageGuard() { Localization::SetLanguage(Localization::kEnglish); }
};

TEST(TextManagerLocalize, PhrasesAndArguments) {
  LanguageGuard english("en");
  struct Case {
    const char* phrase;
    std::vector<std::string> args;
    const char* expected;
  };
  // The second phrase comes back reworded, so English goes through a table too, while a phrase
  // without an entry is used as its own text. Arguments may repeat or come in any order, and
  // doubled braces turn into single ones.
  const Case cases[] = {
      {"Not in any table", {}, "Not in any table"},
      {"Pass {0} more levels to unlock this level", {"3"}, "Pass 3 more levels to unlock this one"},
      {"Missing phrase {0} with {1} args", {"two", "2"}, "Missing phrase two with 2 args"},
      {"{1} before {0}, {1} again", {"a", "b"}, "b before a, b again"},
      {"Braces {{0}} stay braces", {"x"}, "Braces {0} stay braces"},
      {"No placeholder at all", {"unused"}, "No placeholder at all"},
      {"Without args {0} stays", {}, "Without args {0} stays"},
  };
  // Empty args select the overload without arguments, which leaves {0} as it is.
  for (const auto& c : cases) {
    const std::string got =
        c.args.empty() ? TextManager::localizeText(c.phrase) : TextManager::localizeText(c.phrase, c.args);
    EXPECT_EQ(got, c.expected) << c.phrase;
  }
}

TEST(TextManagerLocalize, BadPlaceholdersStayAsWrittenWithALogLine) {
  // With the single argument "x" only index 0 exists, so {2} stays while {0} in the same phrase is
  // still filled. The huge index has 20 digits and does not fit in 64 bits.
  const std::pair<const char*, const char*> cases[] = {
      {"Only {0} and {2}", "Only x and {2}"},
      {"Open { brace", "Open { brace"},
      {"Lone } brace", "Lone } brace"},
      {"Huge {99999999999999999999}", "Huge {99999999999999999999}"},
      {"Unclosed {0", "Unclosed {0"},
  };
  for (const auto& [phrase, expected] : cases) {
    // A fresh capture for each phrase keeps the count of 1 from including earlier lines.
    LogCapture log;
    EXPECT_EQ(TextManager::localizeText(phrase, {"x"}), expected);
    EXPECT_EQ(log.Count("[TextManager][localizeText] Cannot format"), 1) << phrase;
  }
}

TEST(TextManagerLocalize, GermanTranslatesAndStillFormatsMissingPhrases) {
  LanguageGuard german("de");
  EXPECT_EQ(TextManager::localizeText("Cancel"), "Abbrechen");
  EXPECT_EQ(TextManager::localizeText("{0} days ago", {"2"}), "vor 2 Tagen");
  EXPECT_EQ(TextManager::localizeText("New challenges! From level {0}, you have to find {1}-in-a-row gradients", {"21", "6"}),
            "Neue Herausforderung! Ab Level 21 ist jede Verlaufslinie 6 Felder lang");
  // Without a German entry the phrase itself is used, and its placeholder is still filled.
  EXPECT_EQ(TextManager::localizeText("A phrase nobody translated: {0}", {"7"}), "A phrase nobody translated: 7");
}

// Remembers the names of the effects played.
class RecordingDevice : public AudioDevice {
 public:
  class Player : public SilentAudioPlayer {
   public:
    explicit Player(std::vector<std::string>& played) : played_(played) {}
    // A null clip is recorded as an empty name, so it still counts as a played effect.
    void PlayOneShot(const AudioClipPtr& clip, float) override { played_.push_back(clip ? clip->name : ""); }

   private:
    // Refers to the device's own list, so that the names outlive the player; the device must
    // therefore outlive its players.
    std::vector<std::string>& played_;
  };
  std::unique_ptr<AudioPlayer> CreatePlayer() override { return std::make_unique<Player>(played); }
  bool silent() const override { return false; }
  std::vector<std::string> played;
};

// The name is what matters here, since the recording device notes names and not sound; the samples
// are 2 * 441 = 882 zeros.
SoundLibrary ClickOnly() {
  SoundLibrary lib;
  auto click = std::make_shared<AudioClip>();
  click->name = "normal_click";
  click->samples.assign(2 * 441, 0);
  lib.normal_click = click;
  return lib;
}

// Member order matters: sound is constructed from device and clips, so both must be declared
// before it, and they are destroyed after it.
struct TextBoxFixture : ServicesFixture {
  RecordingDevice device;
  SoundLibrary clips = ClickOnly();
  SoundBase sound{device, clips};
};

TEST_F(TextBoxFixture, MessageBoxesQueueAndTheirOkClosesThemWithAClick) {
  TextManager::PopMessageBox("First", "One");
  TextManager::PopMessageBox("Second", "Two");
  EXPECT_EQ(TextManager::GetCurrentActiveMessageBoxCount(), 1);
  EXPECT_EQ(TextManager::GetCurrentQueuedMessageBoxCount(), 1);
  const auto open = MessageBoxManager::OpenBoxes();
  // The list holds the queued box as well as the active one, in the order they were popped.
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[0].id, "messageBoxID");
  EXPECT_EQ(open[0].layout, "CustomMessageBox");
  EXPECT_EQ(open[0].header, "First");
  EXPECT_EQ(open[0].body, "One");
  ASSERT_EQ(open[0].buttons.size(), 1u);
  EXPECT_EQ(open[0].buttons[0].text, "OK");
  EXPECT_EQ(open[0].buttons[0].layout, "CustomMessageButton");

  // Gives the box some frames on screen before its button is looked up and tapped.
  Frames(15);
  Node* ok = MessageBoxManager::instance()->root()->Find("CustomMessageBox/Buttons/Button0");
  ASSERT_NE(ok, nullptr);
  LogCapture log;
  Tap(*ok);
  EXPECT_EQ(log.Count("Button: OK was clicked on box: messageBoxID"), 1);
  EXPECT_EQ(device.played, std::vector<std::string>{"normal_click"});
  // The count is 1 before and after the tap because the queued box moves up at once; the empty
  // queue and the header tell the two states apart.
  EXPECT_EQ(TextManager::GetCurrentActiveMessageBoxCount(), 1);  // the second one now
  EXPECT_EQ(TextManager::GetCurrentQueuedMessageBoxCount(), 0);
  EXPECT_EQ(MessageBoxManager::OpenBoxes()[0].header, "Second");

  MessageBoxManager::CloseAll();  // what the Back key does
  EXPECT_EQ(TextManager::GetCurrentActiveMessageBoxCount(), 0);
  EXPECT_EQ(TextManager::GetCurrentQueuedMessageBoxCount(), 0);
}

TEST(TextManagerSingle, LaterDuplicateStaysInert) {
  TextManager first;
  {
    TextManager second;
    EXPECT_EQ(TextManager::instance(), &first);
  }
  // Checked again because the destructor of the duplicate must not clear the registration of the
  // first.
  EXPECT_EQ(TextManager::instance(), &first);
}

}  // namespace
}  // namespace quorvel
