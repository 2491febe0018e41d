// The purchases, rewards and the win of the game on their own, with plain stand-ins
// for the game around them and for the services: the checkout's question, sound and
// event, the hint shop, the extra seconds bought with diamonds, what each rewarded
// video pays, and what a win records, pays and asks. The wallet writes to a real store
// in a fresh folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GlobalValue.h"
#include "game/AdsCalls.h"
#include "game/ExtraSeconds.h"
#include "game/GameDialogs.h"
#include "game/HintShop.h"
#include "game/LevelAttempt.h"
#include "game/GameViewDisplay.h"
#include "game/RewardedVideos.h"
#include "game/WinSequence.h"
#include "platform/Engine.h"
#include "services/MusicCheck.h"
#include "platform/PreferenceStore.h"
#include "services/Checkout.h"
#include "state/SaveManager.h"
#include "state/Wallet.h"
#include "support/ServiceDoubles.h"
#include "support/TempFolder.h"

namespace quorvel::testing {
namespace {

using support::PlainTexts;
using support::RecordingAnalytics;
using support::RecordingSounds;
using support::ScriptedDialogs;

// What the parts asked of the game, in order.
struct GameLog : HintShopGame, ExtraSecondsGame, RewardedVideosGame {
  // One list serves all three interfaces, so comparing it with an expected vector checks both
  // which calls were made and their order across the parts.
  std::vector<std::string> asked;
  // Reported through levelPlayed(), and so expected as the "level" parameter of the hint purchase
  // event.
  int level = 7;
  void LeaveHintShop() override { asked.push_back("leave hint shop"); }
  void AskToUseHint() override { asked.push_back("ask to use a hint"); }
  int levelPlayed() const override { return level; }
  void CountersChanged() override { asked.push_back("counters"); }
  void ChangeState(GameState s) override {
    // Only the two states the tests expect have their own words; a change to another state shows
    // up as "other state" and fails the comparison.
    asked.push_back(s == GameState::Playing ? "play" : s == GameState::CountDownPreparing ? "get ready" : "other state");
  }
  void lose() override { asked.push_back("lose"); }
  void OpenDiamondShop() override { asked.push_back("diamond shop"); }
  void DiamondsChanged() override { asked.push_back("diamond counters"); }
  void DiamondsEarned(int amount) override { asked.push_back("+" + std::to_string(amount) + " diamonds"); }
  void HintEarned() override { asked.push_back("hint earned"); }
  void FreeBrushEarned() override { asked.push_back("free brush"); }
  void SecondsEarned() override { asked.push_back("seconds earned"); }
};

// Plays nothing: it counts the requests, and the tests act out the video's course by setting the
// GlobalValue flags. With ready set to false it reports that there is no video to show.
struct ReadyVideo : Adverts {
  bool ready = true;
  int shown = 0;
  bool HasRewardedVideo() const override { return ready; }
  void ShowRewardedVideo() override { ++shown; }
};

// Joins a wallet on the process-wide preference store with doubles that record dialogs, sounds and
// events. The store and the video flags outlive a single test, so they are set up before and
// cleared after each one.
class PurchaseParts : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so the store is not opened on an
    // empty path.
    ASSERT_FALSE(folder_.path.empty());
    PreferenceStore::Get().Open(folder_.path);
    GlobalValue::isRewardedVideoShownComplete = false;
    GlobalValue::isRewardedVideoPlaying = false;
  }
  void TearDown() override {
    GlobalValue::isRewardedVideoShownComplete = false;
    GlobalValue::isRewardedVideoPlaying = false;
    // The store is shared by the whole process; values left in it would be the starting point of
    // the next test.
    PreferenceStore::Get().DeleteAll();
  }
  // What a restart would read.
  int DiskInt(const char* key, int fallback) const {
    // A second store object opened on the same folder has to read what was written there. A value
    // that is only in the shared store's memory would not be found, and the fallback would come
    // back.
    PreferenceStore disk;
    disk.Open(folder_.path);
    return disk.GetInt(key, fallback);
  }

  // Declared first, so it is destroyed last, after the members that work on the store inside it.
  quorvel::support::TempFolder folder_{"quorvel-purchase"};
  // Works on the same store that SaveManager writes, so a balance set with SaveManager::Diamond is
  // the one the checkout charges.
  Wallet wallet{PreferenceStore::Get()};
  ScriptedDialogs dialogs;
  RecordingSounds sounds;
  PlainTexts texts;
  RecordingAnalytics analytics;
  // Built from the members above it, so it has to stay below them.
  Checkout checkout{wallet, dialogs, sounds, texts, analytics};
  GameLog game;
};

TEST_F(PurchaseParts, TheCheckoutAsksThenChargesGrantsSoundsAndLogsOnlyOnYes) {
  struct Case {
    const char* name;
    int balance;
    const char* answer;
    // Diamonds taken away between the question and the answer, to show that the balance is checked
    // again on yes.
    int spentMeanwhile;
    bool bought;
    const char* sound;
  } cases[] = {
      {"yes with enough", 10, "YES(confirm)", 0, true, "shopping"},
      {"yes with exactly the price", 4, "YES(confirm)", 0, true, "shopping"},
      {"cancel", 10, "Cancel", 0, false, "normal_click"},
      {"diamonds spent while the box was up", 10, "YES(confirm)", 8, false, "shopping"},
  };
  for (const Case& c : cases) {
    SaveManager::Diamond(c.balance);
    // The doubles belong to the fixture and not to the case, so what the previous case recorded
    // has to be dropped.
    sounds.played.clear();
    analytics.events.clear();
    int granted = 0, shown = 0;
    Purchase p;
    p.price = 4;
    // The goods and the bought callback are counted apart: both must run once on a completed
    // purchase and not at all otherwise.
    p.goods = [&] { ++granted; };
    p.event = "BuyThing";
    p.params = {{"index", "2"}};
    p.bought = [&] { ++shown; };
    checkout.Confirm(p);
    ASSERT_EQ(dialogs.Body(), "Get this item for 4 diamonds?") << c.name;
    EXPECT_EQ(dialogs.open.back().buttons, (std::vector<std::string>{"Cancel", "YES(confirm)"})) << c.name;
    // In the last case 10 - 8 leaves 2, below the price of 4. The yes still plays "shopping", but
    // nothing is charged, granted or logged.
    if (c.spentMeanwhile) SaveManager::Diamond(c.balance - c.spentMeanwhile);
    ASSERT_TRUE(dialogs.Answer(c.answer));
    EXPECT_TRUE(dialogs.open.empty()) << c.name;
    const int before = c.balance - c.spentMeanwhile;
    // With a price of 4, a balance of 10 becomes 6 and a balance of exactly 4 becomes 0; the
    // cancelled case stays at 10 and the last one at 2.
    EXPECT_EQ(wallet.Balance(), c.bought ? before - 4 : before) << c.name;
    EXPECT_EQ(granted, c.bought ? 1 : 0) << c.name;
    EXPECT_EQ(shown, c.bought ? 1 : 0) << c.name;
    EXPECT_EQ(sounds.played, std::vector<std::string>{c.sound}) << c.name;
    EXPECT_EQ(analytics.events.size(), c.bought ? 1u : 0u) << c.name;
    if (c.bought) {
      // Read only when something was bought, since the list is empty in the other cases.
      EXPECT_EQ(analytics.events[0], (std::pair<std::string, EventParams>{"BuyThing", {{"index", "2"}}}));
    }
  }
}

TEST_F(PurchaseParts, TheHintShopSellsFiveHintsForFiveDiamondsAndGoesBackToTheLevel) {
  HintShop shop(game, checkout, dialogs, texts);
  SaveManager::HintCount(0);
  // One diamond short of the price. The shop answers with a toast before the checkout asks
  // anything, so no box is open afterwards.
  SaveManager::Diamond(4);
  shop.onClickBuyHintsByDiamondsButton();
  EXPECT_EQ(dialogs.toasts, std::vector<std::string>{"You don't have enough diamonds"});
  EXPECT_TRUE(dialogs.open.empty());
  EXPECT_TRUE(game.asked.empty()) << "the shop stays, the level stays paused";
  // The fallback of -1 cannot be mistaken for a stored amount, so a missing key fails here as
  // well.
  EXPECT_EQ(DiskInt(GlobalValue::diamondCount, -1), 4);

  SaveManager::Diamond(5);
  shop.onClickBuyHintsByDiamondsButton();
  ASSERT_EQ(dialogs.Body(), "Get this item for 5 diamonds?");
  dialogs.Answer("YES(confirm)");
  EXPECT_EQ(DiskInt(GlobalValue::hintCount, -1), 5);
  EXPECT_EQ(DiskInt(GlobalValue::diamondCount, -1), 0);
  // The counters are refreshed first, then the shop is left, and only then is the player asked to
  // use a hint, so the question comes up over the level and not over the shop.
  EXPECT_EQ(game.asked, (std::vector<std::string>{"counters", "leave hint shop", "ask to use a hint"}));
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0], (std::pair<std::string, EventParams>{"BuyHintsByDiamonds", {{"level", "7"}}}));
}

TEST_F(PurchaseParts, ExtraSecondsForDiamondsOrTheWayToTheDiamondShop) {
  LevelAttempt attempt;
  // Starting from an empty clock, the time left after the purchase is exactly the amount that was
  // added.
  attempt.countdownSecondsLeft = 0;
  GamePanelWidgets panels;
  GameDialogs panelDialogs(panels);
  ReadyVideo ads;
  RewardedVideos videos(game, ads, wallet, analytics);
  ExtraSeconds extra(game, attempt, panelDialogs, videos, checkout, dialogs, sounds, texts);

  // Exactly the price: the first click succeeds and leaves 0, which is the balance the second
  // click needs to be turned away.
  SaveManager::Diamond(GlobalValue::priceOfAddingSeconds);
  extra.onClickAddingByDiamondOnAddingSecondsPanel();
  EXPECT_FLOAT_EQ(attempt.countdownSecondsLeft, GlobalValue::secondsOfAddingSeconds);
  EXPECT_TRUE(attempt.hasAddedSeconds);
  EXPECT_EQ(DiskInt(GlobalValue::diamondCount, -1), 0);
  // Back to the board through the 3-2-1.
  EXPECT_EQ(game.asked, (std::vector<std::string>{"get ready", "diamond counters"}));
  // The countdown gets its full length again, whatever was left of it before the purchase.
  EXPECT_FLOAT_EQ(attempt.secondsForPreparing, LevelAttempt::kPreparingSeconds);
  EXPECT_TRUE(dialogs.open.empty()) << "the seconds are bought without a question";

  game.asked.clear();
  extra.onClickAddingByDiamondOnAddingSecondsPanel();
  // Unlike the hint shop, which shows a toast, a short balance here leads to a question whose yes
  // opens the diamond shop. Nothing is asked of the game until the answer comes.
  ASSERT_EQ(dialogs.Body(), "You don't have enough diamonds. Get some more?");
  EXPECT_TRUE(game.asked.empty());
  dialogs.Answer("YES(confirm)");
  EXPECT_EQ(game.asked, std::vector<std::string>{"diamond shop"});
  // The recorded sounds were not cleared in this test, so this also shows that the purchase above
  // added none of its own.
  EXPECT_EQ(sounds.played, std::vector<std::string>{"normal_click"});

  game.asked.clear();
  extra.onClickGiveUpOnAddingSecondsPanel();
  EXPECT_EQ(game.asked, std::vector<std::string>{"lose"});
}

// Each request pays its own reward once the video was watched to the end, and only then.
TEST_F(PurchaseParts, EachRewardedVideoPaysItsRewardInOneWriteWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    // A plain function pointer, which the captureless lambdas convert to. Only the request for
    // seconds reports whether a video was started; the other lambdas return true so that all of
    // them fit one type.
    bool (*request)(RewardedVideos&);
    std::vector<std::string> asked;
    // Totals expected on disk, starting from 3 diamonds and no hints. Only the video for diamonds
    // counts towards the day's watched videos, and the brush and the seconds leave all three
    // figures as they were.
    int diamonds, hints, watchedToday;
  } cases[] = {
      {"diamonds", [](RewardedVideos& v) { v.WatchRewardedVideoForFreeDiamond(); return true; },
       {"+2 diamonds"}, 3 + GlobalValue::diamondAmountOfWatchingAds, 0, 1},
      {"hint", [](RewardedVideos& v) { v.WatchRewardedVideoForFreeHint(); return true; }, {"hint earned"}, 3, 1, 0},
      {"brush", [](RewardedVideos& v) { v.WatchRewardedVideoForFreeBrush(); return true; }, {"free brush"}, 3, 0, 0},
      {"seconds", [](RewardedVideos& v) { return v.WatchRewardedVideoForAddingSeconds(); }, {"seconds earned"}, 3, 0, 0},
  };
  for (const Case& c : cases) {
    // Without this the rewards and the day's count of one case would carry over into the next.
    PreferenceStore::Get().DeleteAll();
    SaveManager::Diamond(3);
    SaveManager::HintCount(0);
    game.asked.clear();
    analytics.events.clear();
    ReadyVideo ads;
    RewardedVideos videos(game, ads, wallet, analytics);
    ASSERT_TRUE(c.request(videos)) << c.name;
    EXPECT_EQ(ads.shown, 1) << c.name;
    // A request only marks which reward is awaited; the payment is left to a later
    // watchRewardedVideo() call.
    EXPECT_TRUE(videos.isWaitingForRewardedVideoEvent()) << c.name;
    ASSERT_EQ(analytics.events.size(), 1u) << c.name;
    EXPECT_EQ(analytics.events[0].first, "WatchAds");
    // Still playing: nothing yet.
    GlobalValue::isRewardedVideoPlaying = true;
    // The first poll finds the video playing and not complete, so the request has to stay open
    // without paying.
    videos.watchRewardedVideo();
    EXPECT_TRUE(game.asked.empty()) << c.name;
    GlobalValue::isRewardedVideoShownComplete = true;
    // The reward is paid as soon as the complete flag is seen, even though the playing flag is
    // still set.
    videos.watchRewardedVideo();
    EXPECT_FALSE(videos.isWaitingForRewardedVideoEvent()) << c.name;
    EXPECT_EQ(game.asked, c.asked) << c.name;
    // Read through a fresh store, so the reward must have been written by the time the poll
    // returns.
    EXPECT_EQ(DiskInt(GlobalValue::diamondCount, -1), c.diamonds) << c.name;
    EXPECT_EQ(DiskInt(GlobalValue::hintCount, -1), c.hints) << c.name;
    EXPECT_EQ(DiskInt(GlobalValue::watchedRewardedVideoCountToday, 0), c.watchedToday) << c.name;
    // Only the playing flag is put back. The complete flag stays set, so the next case's first
    // poll holds only if the videos code clears it for a new request.
    GlobalValue::isRewardedVideoPlaying = false;
  }
}

TEST_F(PurchaseParts, AVideoClosedEarlyNeverReadyOrNeverAskedForPaysNothing) {
  ReadyVideo ads;
  RewardedVideos videos(game, ads, wallet, analytics);
  SaveManager::Diamond(3);
  ASSERT_EQ(videos.currRewardedAdsRewardType(), RewardType::None);
  // With no request made the reward type is None, so asking for the reward directly must pay
  // nothing.
  videos.getRewardedVideoReward();
  EXPECT_TRUE(game.asked.empty());
  videos.WatchRewardedVideoForFreeDiamond();
  GlobalValue::isRewardedVideoPlaying = false;  // closed before the end
  // Neither playing nor complete means the video was closed early: the request is dropped, which
  // is why the late report below finds nothing to pay.
  videos.watchRewardedVideo();
  EXPECT_FALSE(videos.isWaitingForRewardedVideoEvent());
  GlobalValue::isRewardedVideoShownComplete = true;  // a late report finds no one waiting
  videos.watchRewardedVideo();
  EXPECT_TRUE(game.asked.empty());
  EXPECT_EQ(wallet.Balance(), 3);

  ads.ready = false;
  EXPECT_FALSE(videos.WatchRewardedVideoForAddingSeconds());
  // Still the one video from the earlier request; a request that finds no video ready returns
  // false without calling ShowRewardedVideo().
  EXPECT_EQ(ads.shown, 1);
}

}  // namespace
}  // namespace quorvel::testing

namespace quorvel::testing {
namespace {

// The win on its own: what it records and pays, and the steps it asks of the game.
struct WinLog : WinSequenceGame {
  TaskOwner owner;
  std::vector<std::string> asked;
  // Picks the end of the sequence: the gift panel when true, the completed panel when false.
  bool giftDue = false;
  TaskOwner& taskOwner() override { return owner; }
  void checkAllLevelButtonsStatus() override { asked.push_back("level buttons"); }
  // Level 1 lies inside this limit, so its win is expected to log LevelFinished.
  bool needSendCurrentBasicLevelEventToFlurry(int level) const override { return level <= 10; }
  bool getRewardsAfterWin() override {
    // Logged whatever the answer is, so a test can tell that the gift was not even asked about on
    // a replay.
    asked.push_back("gift pack");
    return giftDue;
  }
  void DiamondsChanged() override { asked.push_back("diamond counters"); }
  void updateScoreUI() override { asked.push_back("score"); }
  void SetupRewardsPanel() override { asked.push_back("gift panel set up"); }
  void OpenGiftPanel() override { asked.push_back("gift panel"); }
  void CloseGiftPanel() override { asked.push_back("gift closed"); }
  void openLevelCompletedPanel() override { asked.push_back("completed panel"); }
};

// Reuses the store, wallet and analytics of PurchaseParts, but its own game member hides the
// GameLog of the base. In these tests "game" therefore means the WinLog, while the base's object
// stays untouched.
class WinSequenceParts : public PurchaseParts {
 protected:
  // Level 1 won with the pass mark and 12 seconds left; frames until the sequence ends.
  void WinLevel1(bool giftDue, int highScore = -1) {
    std::vector<int> scores = SaveManager::BasicModeLevelHighScore();
    scores[1] = highScore;
    SaveManager::BasicModeLevelHighScore(scores);
    game.giftDue = giftDue;
    // The state has to be Win before the sequence starts and stay so while it runs: a test that
    // changes it during the tally expects no panel.
    attempt.state = GameState::Win;
    attempt.currentLevel = 1;
    attempt.currentScore = GlobalValue::levelScoreForStars()[1].star1;
    attempt.countdownSecondsLeft = 12;
    // Recording and paying happen inside this call; the tally and the panels follow in later
    // frames.
    win.postWinActions();
  }
  void Seconds(float s) {
    // Runs whole frames of 1/60 second until the engine's clock passes the end, so 3 seconds take
    // about 180 frames.
    const double end = engine.time() + s;
    while (engine.time() < end) engine.RunFrame(1.0f / 60);
  }

  Engine engine;
  WinLog game;
  LevelAttempt attempt;
  GameViewWidgets viewWidgets;
  GameViewDisplay display{viewWidgets, attempt};
  GamePanelWidgets panels;
  GameDialogs panelDialogs{panels};
  TaskOwner musicOwner;
  MusicCheck music{musicOwner};
  // Takes all the parts above by name, so it has to be declared after them.
  WinSequence win{game, attempt, display, panelDialogs, music, wallet, analytics};
};

TEST_F(WinSequenceParts, AFirstPassRecordsAndPaysInOneWriteThenTalliesAndOpensThePanel) {
  SaveManager::Diamond(1);
  const int reward = GlobalValue::levelRewardDiamondAmount()[1];
  WinLevel1(false);
  // No frame has run since the win, so the pass and the diamonds are on disk before the tally
  // starts and do not depend on the player staying to watch it.
  EXPECT_EQ(DiskInt(GlobalValue::passedLevelCount, -1), 1);
  EXPECT_EQ(DiskInt(GlobalValue::diamondCount, -1), 1 + reward);
  // The bonus for the 12 seconds left is in the score at once, while the clock itself is emptied
  // only during the tally, as the last check shows.
  EXPECT_EQ(attempt.currentScore, GlobalValue::levelScoreForStars()[1].star1 + 12 * LevelAttempt::scorePerSecondLeft);
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0], (std::pair<std::string, EventParams>{"LevelFinished", {{"level", "1"}}}));
  // The reward comes from the level table and may be zero, in which case the diamond counters are
  // not told of a change.
  const std::vector<std::string> recorded =
      reward > 0 ? std::vector<std::string>{"gift pack", "diamond counters", "level buttons"}
                 : std::vector<std::string>{"gift pack", "level buttons"};
  EXPECT_EQ(game.asked, recorded);
  game.asked.clear();
  // The two pauses of the sequence and one second more for the tally between them.
  Seconds(WinSequence::kBoardClearedBeatSeconds + WinSequence::kWinResultHoldSeconds + 1);
  EXPECT_EQ(game.asked, (std::vector<std::string>{"score", "completed panel"}));
  EXPECT_FLOAT_EQ(attempt.countdownSecondsLeft, 0);
}

TEST_F(WinSequenceParts, ADueGiftOpensItsPanelAReplayPaysNothingAndLeavingEndsTheTally) {
  WinLevel1(true);
  Seconds(3);
  // Only the last two entries are compared, because the steps of recording come before them in the
  // same list.
  EXPECT_EQ(std::vector<std::string>(game.asked.end() - 2, game.asked.end()),
            (std::vector<std::string>{"gift panel set up", "gift panel"}));

  // A replay: already passed, nothing paid, no gift.
  const int diamonds = wallet.Balance();
  game.asked.clear();
  // The earlier score already reaches one star, so this is a replay: although giftDue is true, the
  // gift pack is not asked for, and the balance and the passed count stay as they are.
  WinLevel1(true, GlobalValue::levelScoreForStars()[1].star1);
  EXPECT_EQ(wallet.Balance(), diamonds);
  EXPECT_EQ(DiskInt(GlobalValue::passedLevelCount, -1), 1);
  EXPECT_EQ(game.asked, std::vector<std::string>{"level buttons"});
  // Restarted during the tally: no panel opens, and ending closes a gift.
  attempt.state = GameState::CountDownPreparing;
  // Ending closes the gift panel straight away; the three seconds that follow show that no delayed
  // step is left to open another one.
  win.End();
  Seconds(3);
  EXPECT_EQ(game.asked, (std::vector<std::string>{"level buttons", "gift closed"}));
}

}  // namespace
}  // namespace quorvel::testing
