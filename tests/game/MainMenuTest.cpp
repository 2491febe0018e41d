// The main menu on the game scene: opened from the top bar, its sound switch, and
// its outside links with their fallbacks, on a phone whose links can be made to fail.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "platform/base/CrashReporter.h"
#include "platform/base/Log.h"
#include "services/CommonFunctions.h"
#include "services/SystemEventManager.h"
#include "support/CloudDoubles.h"

namespace quorvel::testing {
namespace {

const std::string kMenu = "MainMenu";
// Ends in a slash so that row names can be appended.
const std::string kRows = "MainMenu/Frame/Card/Rows/";

// Adds a recording cloud and a fake phone to the game fixture, so tests can read which analytics
// events were sent and which links were tried. Both are members, so they are in place before a
// test body builds its scene and start afresh for each test.
class MainMenuTest : public CommonFunctionsGameFixture {
 protected:

  // The wait gives the menu time to open before rows are tapped. A failed ASSERT leaves this
  // helper alone: the calling test is marked as failed but carries on with its next line.
  void OpenMenu() {
    Tap("MainView/TopBar/MenuButton");
    Seconds(0.3f);
    ASSERT_TRUE(Shown(kMenu));
  }
  // The names of the analytics events sent so far.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> out;
    for (const auto& [name, params] : cloud->events) out.push_back(name);
    return out;
  }
  // Counts from the start of the test, so a test that repeats an action compares against a running
  // total.
  int Sent(const std::string& name) const {
    const std::vector<std::string> names = EventNames();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
  // Compares whole lines, so the text in a test must match the breadcrumb exactly.
  static bool HasBreadcrumb(const std::string& line) {
    const std::vector<std::string> crumbs = CrashReporter::Breadcrumbs();
    return std::find(crumbs.begin(), crumbs.end(), line) != crumbs.end();
  }
  static AudioPlayer& Music() { return *SoundBase::instance()->musicAudio; }

  CloudInstall cloud;
  FakePhone phone;
};

TEST_F(MainMenuTest, OpensFromTheTopBarAndClosesByItsButtonOrBesideTheCard) {
  BuildScene();
  EXPECT_FALSE(Shown(kMenu));
  OpenMenu();
  EXPECT_TRUE(HasBreadcrumb("[GameManager] Open main menu"));
  EXPECT_TRUE(Shown(kRows + "RateButton"));
  EXPECT_TRUE(gm().DumpState()["mainMenu"]["shown"].get<bool>());
  Tap("MainMenu/Frame/Card/CloseButton");
  EXPECT_FALSE(Shown(kMenu));
  EXPECT_TRUE(HasBreadcrumb("[GameManager] Close main menu"));

  OpenMenu();
  // Above the card: the dim.
  const Vec2 px = engine.LayoutToScreen(Vec2{540, 60});
  // Press and release are sent in separate frames to make a complete tap. It goes in by position
  // because the target is the area beside the card and not a named button.
  engine.input().QueuePointerDown(px);
  Frame();
  engine.input().QueuePointerUp(px);
  Frame();
  EXPECT_FALSE(Shown(kMenu));
}

TEST_F(MainMenuTest, SoundSwitchSilencesMusicAndOnPlaysTheClickAndRestartsMusicAtOnce) {
  // Set before the scene is built, so the start-up fade already rises to 0.6 and the same value
  // must come back after the switch is turned on again.
  SoundBase::SavedMusicValue(0.6f);
  BuildScene();
  Seconds(2);  // the start-up fade is over
  OpenMenu();
  ASSERT_TRUE(Shown(kRows + "SoundRow/Switch/On"));

  Tap(kRows + "SoundRow");
  Frame();
  EXPECT_FALSE(SoundBase::SoundEnabled());
  EXPECT_FALSE(SoundBase::MusicEnabled());
  // The volume is checked as well as the two settings, because music that is already playing has
  // to fall silent at once.
  EXPECT_EQ(Music().volume(), 0.0f);
  EXPECT_FALSE(Shown(kRows + "SoundRow/Switch/On"));
  EXPECT_TRUE(HasBreadcrumb("[GameManager] Sound toggled, now SoundEnabled = False"));
  ASSERT_EQ(Sent("ClickSoundSetting"), 1);
  // The newest event is the one from this tap, and its parameter carries the state after the
  // switch, not before it.
  EXPECT_EQ(cloud->events.back().second, (EventParameters{{"set", "off"}}));

  // Stopping also drops the clip, so finding "bg" below proves that the switch started the music
  // again and did not merely raise its volume.
  SoundBase::StopMusic();
  // Forgets the earlier sounds, so the list below must hold exactly the click of this tap. The
  // click can be heard because the sound is switched on before it is played.
  audio.effects.clear();
  Tap(kRows + "SoundRow");
  Frame();  // the music check acts one frame later
  EXPECT_TRUE(SoundBase::SoundEnabled());
  EXPECT_TRUE(SoundBase::MusicEnabled());
  EXPECT_EQ(audio.effects, std::vector<std::string>{"normal_click"});
  EXPECT_EQ(Music().clipName(), "bg");
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_FLOAT_EQ(Music().volume(), 0.6f);  // no fade
  EXPECT_TRUE(Shown(kRows + "SoundRow/Switch/On"));
  EXPECT_TRUE(HasBreadcrumb("[GameManager] Sound toggled, now SoundEnabled = True"));
  EXPECT_EQ(cloud->events.back().second, (EventParameters{{"set", "on"}}));
}

TEST_F(MainMenuTest, RateUsFallsBackFromTheStoreToTheWebToAToastAndAlwaysReports) {
  const std::string store = GlobalValue::appLinkAndroid();
  const std::string web = GlobalValue::appLinkBackupAndroid();
  // The openable list holds the links the phone will accept, and the tried list holds every
  // attempt in order, including those that fail. The web link is tried after the store link has
  // failed, and the toast comes after both have.
  const struct {
    std::vector<std::string> openable;
    std::vector<std::string> tried;
    int storeFailures, webFailures;
    bool oops;
  } cases[] = {
      {{store}, {store}, 0, 0, false},
      {{web}, {store, web}, 1, 0, false},
      {{}, {store, web}, 1, 1, true},
  };
  BuildScene();
  OpenMenu();
  // Lives outside the loop because events pile up over the cases: the expected totals are 1, 2 and
  // 3, whichever link opened.
  int sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tried.size() + c.openable.size());
    phone.openable = c.openable;
    phone.opened.clear();
    // Replaces the toast of an earlier case, so that it cannot be taken for the answer to this
    // tap.
    ToastManager::PopToast("");
    LogCapture log;
    Tap(kRows + "RateButton");
    Frame();
    EXPECT_EQ(phone.opened, c.tried);
    EXPECT_EQ(log.Count("[onClickGiveUs5Stars] Exception when opening AndroidAppLink."), c.storeFailures);
    EXPECT_EQ(log.Count("[onClickGiveUs5Stars] Exception when opening AndroidBackupAppLink."), c.webFailures);
    // Compares two truth values, so the toast must appear when both links fail and must also be
    // absent when one of them opens.
    EXPECT_EQ(ToastManager::toastText() == "Oops! The link could not be opened. Please visit " + web, c.oops);
    EXPECT_EQ(Sent("GiveUs5Stars(Android)"), ++sent);
  }
}

TEST_F(MainMenuTest, MoreGamesFallsBackToTheDeveloperPageAndPrivacyPolicyOpensItsPage) {
  const std::string games = GlobalValue::urlCompanyGames();
  const std::string developer = GlobalValue::urlBackupMyAndroidAppsPrefix() + GlobalValue::androidDeveloperName() +
                                GlobalValue::urlFromQuorvelPostfix();
  // The same pattern as the rating links: the games page first, then the developer page, with one
  // log line for each page that fails.
  const struct {
    std::vector<std::string> openable;
    std::vector<std::string> tried;
    int gamesFailures, developerFailures;
  } cases[] = {
      {{games}, {games}, 0, 0},
      {{developer}, {games, developer}, 1, 0},
      {{}, {games, developer}, 1, 1},
  };
  BuildScene();
  OpenMenu();
  int sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.openable.empty() ? "none" : c.openable.front());
    phone.openable = c.openable;
    phone.opened.clear();
    // Cleared for each case, so the comparison below proves a single click per tap, even when two
    // links are tried.
    audio.effects.clear();
    LogCapture log;
    Tap(kRows + "MoreGamesButton");
    Frame();
    EXPECT_EQ(phone.opened, c.tried);
    EXPECT_EQ(audio.effects, std::vector<std::string>{"normal_click"});
    EXPECT_EQ(log.Count("[GameManager][MoreGames] Cannot open my Android Apps url"), c.gamesFailures);
    EXPECT_EQ(log.Count("[GameManager][MoreGames] Cannot open all Android games url"), c.developerFailures);
    EXPECT_EQ(Sent("ClickMoreGames"), ++sent);
  }
  // Drops the links of the last case, so the list must hold the policy page and nothing else.
  phone.opened.clear();
  Tap(kRows + "PrivacyPolicyButton");
  EXPECT_EQ(phone.opened, std::vector<std::string>{GlobalValue::urlPrivacyPolicyAndroid()});
}

TEST_F(MainMenuTest, ShareCopiesTheInvitationOnceAndASecondTapWhileItRunsDoesNothing) {
  BuildScene();
  OpenMenu();
  Tap(kRows + "ShareButton");
  Frame();  // the copy waits a frame
  // The sharing flag and the loading overlay are both up while the share runs. The flag blocks a
  // second share and the overlay covers the buttons.
  EXPECT_TRUE(gm().isSharingGame());
  EXPECT_TRUE(SystemEventManager::isLoadingCanvasActive());
  EXPECT_EQ(phone.ClipboardText(), "Let's play Quorvel together!\n\niOS:\n" + GlobalValue::appLinkBackupIOS() +
                                       "\n\nAndroid:\n" + GlobalValue::appLinkBackupAndroid());
  EXPECT_EQ(ToastManager::toastText(), "The invitation is on the clipboard: paste it to share!");
  EXPECT_EQ(Sent("ShareThisGame"), 1);

  // The overlay covers the menu: the second tap goes in through the controller.
  audio.effects.clear();
  gm().onClickShareThisGame();
  Frame();
  // The second call still answers with the click sound, but the event count stays at 1, so no
  // second share was started.
  EXPECT_EQ(audio.effects, std::vector<std::string>{"normal_click"});
  EXPECT_EQ(Sent("ShareThisGame"), 1);

  // Two seconds after the copy the share is over and the overlay goes.
  Seconds(2.0f);
  EXPECT_FALSE(gm().isSharingGame());
  // The overlay goes a little later than the flag, so it gets a moment of its own before it is
  // checked.
  Seconds(0.25f);
  EXPECT_FALSE(SystemEventManager::isLoadingCanvasActive());
  // With the share over, the button works again, which shows that the flag was really cleared.
  Tap(kRows + "ShareButton");
  Frame();
  EXPECT_EQ(Sent("ShareThisGame"), 2);
}

TEST_F(MainMenuTest, AClipboardThatRefusesTheTextSaysSoAndTheShareStillEnds) {
  // Changes the clipboard call alone; everything else behaves as in FakePhone. It is made before
  // the scene, so the share meets the refusal on its first try.
  struct RefusingPhone : FakePhone {
    bool SetClipboardText(const std::string&) override { return false; }
  } refusing;
  BuildScene();
  OpenMenu();
  LogCapture log;
  Tap(kRows + "ShareButton");
  Frame();
  EXPECT_EQ(log.Count("[GameManager][shareCor] The clipboard refused the text"), 1);
  EXPECT_EQ(ToastManager::toastText(), "Oops! Something went wrong. Please try again later!");
  // Covers the two seconds of the share and the short time the overlay needs to go. A refused copy
  // must run to the same end, or the overlay would stay over the menu and later shares would be
  // blocked.
  Seconds(2.3f);
  EXPECT_FALSE(gm().isSharingGame());
  EXPECT_FALSE(SystemEventManager::isLoadingCanvasActive());
}

TEST_F(MainMenuTest, MenuIsTallerOnScreensTallerThanThreeToTwo) {
  // The ratio is height over width and the limit is strict: 1920 / 1080 = 1.78 gets the tall menu,
  // while 1500 / 1000 = 1.5 still gets the short one.
  const struct {
    int width, height;
    float menuHeight;
  } cases[] = {
      {1080, 2340, 1450},  // 2.17
      {1080, 1920, 1450},
      {1536, 2048, 1200},  // 1.33
      {1000, 1500, 1200},  // exactly 1.5 is not above it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine.SetScreenSize(c.width, c.height);
    // The old scene goes and a new one is built after the size has changed, so the menu is laid
    // out for the new screen.
    scene.reset();
    BuildScene();
    ASSERT_NE(gm().mainMenuWidgets().mainMenuRt, nullptr);
    EXPECT_EQ(gm().mainMenuWidgets().mainMenuRt->rect.sizeDelta.y, c.menuHeight);
    OpenMenu();
    // The whole card and its last row are on screen.
    const Rect card = Find("MainMenu/Frame").WorldRect();
    const Rect last = Find(kRows + "PrivacyPolicyButton").WorldRect();
    // With y growing downwards, card.y is the top edge and must not be negative, and y + h is the
    // bottom edge and must stay within the layout height.
    EXPECT_GE(card.y, 0.0f);
    EXPECT_LE(card.y + card.h, engine.layoutHeight());
    EXPECT_LE(last.y + last.h, card.y + card.h);
    Tap("MainMenu/Frame/Card/CloseButton");
  }
}

}  // namespace
}  // namespace quorvel::testing
