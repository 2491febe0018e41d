// The scheduler and the adapter against a scripted network on a fake app clock:
// waterfalls, retries, the banner cycle, interstitial spacing, stale reloads and
// the rewarded-video hand-off.
#include <algorithm>
#include <stdexcept>

#include "ads/AdsFixture.h"
#include "platform/Button.h"
#include "platform/base/CrashReporter.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/adnetwork/BannerView.h"
#include "platform/base/Log.h"
#include "support/CloudDoubles.h"

namespace quorvel::testing_ads {
namespace {

const AdsConfigData& Default() { return GlobalValue::defaultAdsConfigData(); }

// Keeps the waterfall's order, which is the order in which its sources are requested.
std::vector<std::string> UnitsOf(const std::vector<AdsConfigDataWaterfallCell>& w) {
  std::vector<std::string> out;
  for (const auto& c : w) out.push_back(c.adUnitId);
  return out;
}

class Scheduling : public AdsFixture {
 protected:
  // The default configuration active from the start (no remote, no stored copy).
  void StartWithDefault() {
    StartAds();
    // Remote configuration is never ready here, so the fifteen one-second polls must run out
    // before the default becomes active; the extra half second absorbs rounding. These frames do
    // not move the fake clock now.
    Seconds(15.5f);
    ASSERT_TRUE(ads().adsConfigData);
  }
};

// Follows the position and the retry budget through a full failure. With three sources, the first
// two failures each request the next source and the third runs past the end.
TEST_F(Scheduling, AWaterfallThatFailsThroughEverySourceParksUntilTheNextTrigger) {
  StartWithDefault();
  // The first status check requests both formats from the top of their waterfalls.
  ASSERT_EQ(net.UnitsRequested(AdFormat::Interstitial), std::vector<std::string>{Default().interstitial.waterfall[0].adUnitId});
  // Drops the request for source 0, so the list below holds only the requests caused by failures.
  net.requests.clear();
  for (int i = 0; i < 3; ++i) Answer(AdFormat::Interstitial, false);
  EXPECT_EQ(net.UnitsRequested(AdFormat::Interstitial),
            (std::vector<std::string>{UnitsOf(Default().interstitial.waterfall)[1], UnitsOf(Default().interstitial.waterfall)[2]}));
  // The forced load spent one unit of the budget; past the end spends another,
  // rewinds the position and sends nothing.
  EXPECT_EQ(ads().loadedInterstitialRetryTimes, 1);
  EXPECT_EQ(ads().indexOfWaterfall_Interstitial, 0);
  // The rewarded request from the first status check is still unanswered, so pending need not be
  // empty; it just may not start with an interstitial.
  EXPECT_TRUE(net.pending.empty() || net.pending.front().format != AdFormat::Interstitial);
  // A parked waterfall has no timer of its own: a minute of frames adds nothing to the two
  // requests.
  Seconds(60);
  EXPECT_EQ(net.UnitsRequested(AdFormat::Interstitial).size(), 2u);
  // The next level start walks the waterfall again from the top, budget restored.
  net.requests.clear();
  ads().CheckRefreshAds();
  EXPECT_EQ(net.UnitsRequested(AdFormat::Interstitial), std::vector<std::string>{Default().interstitial.waterfall[0].adUnitId});
  // The budget goes back to three and this forced load spends one, which leaves 2.
  EXPECT_EQ(ads().loadedInterstitialRetryTimes, 2);
}

TEST_F(Scheduling, ASecondSourceThatFillsEndsTheWalk) {
  StartWithDefault();
  Answer(AdFormat::Rewarded, false);
  Answer(AdFormat::Rewarded, true);
  EXPECT_EQ(ads().currRewardedVideoLoaded, "admob");
  EXPECT_EQ(ads().latestLoadedRewardedVideoInSeconds, now);
  // The position is that of the next source to try: source 0 failed and source 1 filled, so it
  // stands at 2.
  EXPECT_EQ(ads().indexOfWaterfall_RewardedVideo, 2);
  EXPECT_TRUE(AdsManager::HasRewardedVideo());
}

// The fixture's app version is 1.4.2. Source a needs 9.0, b belongs to another provider and c has
// a bound that cannot be parsed, so the walk passes the end without a request and the position
// returns to 0. The provider "ADMOB" still matches, as case does not count.
TEST_F(Scheduling, SourcesThatFailTheGateOrAreOfAnotherNetworkAreSkipped) {
  StartWithRemote(R"({"banner":{"refreshInSeconds":30,"waterfall":[]},"interstitial":{"waterfall":[)"
                  R"({"name":"a","provider":"admob","adUnitId":"new","minAppVer":"9.0"},)"
                  R"({"name":"b","provider":"other","adUnitId":"other"},)"
                  R"({"name":"c","provider":"admob","adUnitId":"bad","maxAppVer":"1.x"}]},)"
                  R"("rewardedVideo":{"waterfall":[{"name":"d","provider":"ADMOB","adUnitId":"r"}]}})");
  EXPECT_TRUE(net.UnitsRequested(AdFormat::Interstitial).empty());
  EXPECT_EQ(ads().indexOfWaterfall_Interstitial, 0);
  EXPECT_EQ(net.UnitsRequested(AdFormat::Rewarded), std::vector<std::string>{"r"});
}

TEST_F(Scheduling, LoadEventsReachTheSchedulerOnlyOnTheMainThreadsNextFrame) {
  StartWithDefault();
  // Calls the network directly because the fixture's Answer also runs a frame, which would hide
  // the moment between delivery and handling.
  ASSERT_TRUE(net.Answer(AdFormat::Interstitial, true));
  net.DeliverEvents();
  EXPECT_EQ(ads().currInterstitialLoaded, "");
  Frame();
  EXPECT_EQ(ads().currInterstitialLoaded, "admob");
}

// The retry count shows that the cycle runs even though no request goes out: it is 2 after the
// first attempt and drops to 1 once thirty seconds have passed, between the checks at 29.5 and
// 30.5 seconds.
TEST_F(Scheduling, WithoutAConfigurationTheBannerCycleRetriesEveryThirtySeconds) {
  StartWithRemote("");  // an empty remote value: no configuration for this run
  AdsManager::ShowBanner(true);
  Frame();
  EXPECT_TRUE(net.requests.empty());
  EXPECT_EQ(ads().loadedBannerRetryTimes, 2);
  Seconds(29.5f);
  EXPECT_EQ(ads().loadedBannerRetryTimes, 2);
  Seconds(1.0f);
  EXPECT_EQ(ads().loadedBannerRetryTimes, 1);
  EXPECT_TRUE(net.requests.empty());
}

// The period comes from the configuration: 45 seconds here, checked at 44.5 and again at 45.5.
TEST_F(Scheduling, WithAConfigurationTheBannerIsRenewedEveryRefreshPeriod) {
  StartWithRemote(R"({"banner":{"refreshInSeconds":45,"waterfall":[{"name":"b","provider":"admob","adUnitId":"b0"}]}})");
  AdsManager::ShowBanner(true);
  Frame();
  ASSERT_EQ(net.UnitsRequested(AdFormat::Banner), std::vector<std::string>{"b0"});
  Answer(AdFormat::Banner, true);
  EXPECT_EQ(ads().currBannerLoaded, "admob");
  Seconds(44.5f);
  EXPECT_EQ(ads().currBannerLoaded, "admob");
  // Each cycle drops the banner on screen and loads a new one from the top.
  Seconds(1.0f);
  EXPECT_EQ(ads().currBannerLoaded, "");
  EXPECT_EQ(net.UnitsRequested(AdFormat::Banner), (std::vector<std::string>{"b0", "b0"}));
}

// The hide arrives while the load is still under way, so the banner cannot be dropped yet. The
// scheduler has to notice at load time that no banner is wanted any more.
TEST_F(Scheduling, ABannerThatLoadsAfterTheGameViewClosedIsDestroyedAtOnce) {
  StartWithDefault();
  AdsManager::ShowBanner(true);
  Frame();
  // The interstitial and rewarded requests are still pending from the start, so the banner's is
  // the last one.
  ASSERT_EQ(net.pending.back().format, AdFormat::Banner);
  AdsManager::ShowBanner(false);
  EXPECT_EQ(ads().currBannerLoaded, "");
  auto* adapter = GoogleAdMobAdsManager::instance();
  ASSERT_TRUE(adapter->bannerView);
  EXPECT_FALSE(adapter->bannerView->destroyed());  // still loading: not destroyed by the hide
  Answer(AdFormat::Banner, true);
  Frame();
  EXPECT_EQ(ads().currBannerLoaded, "");
  EXPECT_TRUE(adapter->bannerView->destroyed());
  EXPECT_FALSE(engine().root().Find("Ads/Banner") && engine().root().Find("Ads/Banner")->activeInHierarchy());
  EXPECT_TRUE(net.reports.empty());  // never seen, never counted
}

TEST_F(Scheduling, AWantedBannerShowsAcrossTheBottomAndCountsAnImpression) {
  StartWithDefault();
  AdsManager::ShowBanner(true);
  Frame();
  Answer(AdFormat::Banner, true);
  Frame();
  Node* banner = engine().root().Find("Ads/Banner");
  ASSERT_TRUE(banner);
  // The layout's y grows downwards, so the rectangle's bottom edge is y + h.
  const Rect r = banner->WorldRect();
  EXPECT_FLOAT_EQ(r.y + r.h, engine().layoutHeight());
  EXPECT_FLOAT_EQ(r.w, Engine::kLayoutWidth);
  // A report reads format, event, creative; the creative carries the ad-unit id, which ties the
  // impression to the source that filled.
  EXPECT_EQ(net.reports, std::vector<std::string>{"banner:impression:creative-" + Default().banner.waterfall[0].adUnitId});
}

// A tap on an advert's call to action counts a click and opens the advertised page;
// a page the phone refuses is logged, and the advert stays as it was.
TEST_F(Scheduling, AnAdvertsClickOpensItsLink) {
  const struct {
    AdFormat format;
    const char* node;
    bool opens;
  } cases[] = {
      {AdFormat::Banner, "Ads/Banner/CallToAction", true},
      {AdFormat::Interstitial, "Ads/Interstitial/CallToAction", true},
      {AdFormat::Rewarded, "Ads/Rewarded/CallToAction", true},
      {AdFormat::Interstitial, "Ads/Interstitial/CallToAction", false},
  };
  StartWithDefault();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(AdFormatName(c.format)) + (c.opens ? "" : ", refused"));
    // The fake clock moves only when a test moves it. Without this step the second interstitial
    // case would fall inside the two-minute spacing and not show.
    now += 200;  // past the interstitials' spacing
    testing::FakePhone phone;
    // With nothing listed as openable the phone refuses the link, which is the fourth case.
    if (c.opens) phone.openable = {net.link};
    if (c.format == AdFormat::Banner) {
      AdsManager::ShowBanner(true);
      Frame();
    }
    Answer(c.format, true);
    if (c.format == AdFormat::Interstitial) AdsManager::ShowInterstitial();
    if (c.format == AdFormat::Rewarded) AdsManager::ShowRewardedVideo();
    Frame();
    Node* cta = engine().root().Find(c.node);
    ASSERT_TRUE(cta);
    // Removes the impression, so the single report expected below is the click.
    net.reports.clear();
    LogCapture log;
    cta->button()->onClick();
    // The phone records the attempt in both cases, so a refused link is listed as well.
    EXPECT_EQ(phone.opened, std::vector<std::string>{net.link});
    EXPECT_EQ(log.Count("[AdObject][Clicked] Cannot open the advert's link"), c.opens ? 0 : 1);
    ASSERT_EQ(net.reports.size(), 1u);
    EXPECT_NE(net.reports[0].find(":click:"), std::string::npos) << net.reports[0];
    EXPECT_TRUE(engine().root().Find(c.node)) << "the advert stays up";
    if (c.format == AdFormat::Banner) {
      AdsManager::ShowBanner(false);
    } else {
      // The close button sits beside the call to action, hence the step through the parent. Its
      // handler is called directly, so the case need not wait for the button to appear.
      engine().root().Find(c.node)->parent()->Find("CloseButton")->button()->onClick();
    }
    Frame();
    // Carries the close to the scheduler, which then requests the next advert. The second
    // interstitial case depends on that request being there to answer.
    Pump();
  }
}

TEST_F(Scheduling, InterstitialsAreSpacedByTwoMinutes) {
  StartWithDefault();
  Answer(AdFormat::Interstitial, true);
  AdsManager::ShowInterstitial();
  EXPECT_TRUE(AdsManager::isInterstitialShowing);
  Frame();
  ASSERT_TRUE(engine().root().Find("Ads/Interstitial"));
  // The close button comes after a short delay; closing loads the next one.
  EXPECT_FALSE(engine().root().Find("Ads/Interstitial/CloseButton")->activeSelf());
  Seconds(2.1f);
  EXPECT_TRUE(engine().root().Find("Ads/Interstitial/CloseButton")->activeSelf());
  engine().root().Find("Ads/Interstitial/CloseButton")->button()->onClick();
  Frame();
  Pump();
  EXPECT_FALSE(AdsManager::isInterstitialShowing);
  Answer(AdFormat::Interstitial, true);
  ASSERT_EQ(ads().currInterstitialLoaded, "admob");
  // Running frames left the clock still, so this is the whole time since the first show. At 119
  // seconds the show is refused and the loaded advert kept; one second more reaches 120 and it is
  // allowed.
  now += 119;
  AdsManager::ShowInterstitial();
  EXPECT_FALSE(AdsManager::isInterstitialShowing);
  EXPECT_EQ(ads().currInterstitialLoaded, "admob");
  now += 1;
  AdsManager::ShowInterstitial();
  EXPECT_TRUE(AdsManager::isInterstitialShowing);
  // Showing uses up the loaded advert at once, before it is closed.
  EXPECT_EQ(ads().currInterstitialLoaded, "");
}

// The requests from the start are still unanswered, yet each show call sends one more instead of
// waiting for them.
TEST_F(Scheduling, ShowingWithNothingLoadedShowsNothingAndStartsALoad) {
  StartWithDefault();
  net.requests.clear();
  AdsManager::ShowInterstitial();
  EXPECT_FALSE(AdsManager::isInterstitialShowing);
  EXPECT_EQ(net.UnitsRequested(AdFormat::Interstitial).size(), 1u);
  AdsManager::ShowRewardedVideo();
  EXPECT_FALSE(AdsManager::isRewardedVideoPlaying);
  EXPECT_EQ(net.UnitsRequested(AdFormat::Rewarded).size(), 1u);
}

// Age is measured on the app clock from the time of loading, and the limit is inclusive: 599
// seconds keeps both adverts, 600 reloads them.
TEST_F(Scheduling, AStaleAdvertIsReloadedAtSixHundredSecondsNotBefore) {
  StartWithDefault();
  Answer(AdFormat::Interstitial, true);
  Answer(AdFormat::Rewarded, true);
  net.requests.clear();
  now += 599;
  ads().CheckRefreshAds();
  EXPECT_TRUE(net.requests.empty());
  EXPECT_EQ(ads().currRewardedVideoLoaded, "admob");
  now += 1;
  ads().CheckRefreshAds();
  EXPECT_EQ(net.UnitsRequested(AdFormat::Interstitial).size(), 1u);
  EXPECT_EQ(net.UnitsRequested(AdFormat::Rewarded), std::vector<std::string>{Default().rewardedVideo.waterfall[0].adUnitId});
  // The old video is given up as soon as its reload starts, so none is on offer until the new one
  // fills.
  EXPECT_EQ(ads().currRewardedVideoLoaded, "");
  EXPECT_FALSE(AdsManager::HasRewardedVideo());
}

// Each test starts with a rewarded video already on screen and differs only in when and how it is
// closed.
class RewardedHandOff : public Scheduling {
 protected:
  void SetUp() override {
    Scheduling::SetUp();
    // Short enough to run through in frames: the tests close at 3 seconds, before the end, or go
    // on past 5.
    net.videoSeconds = 5;
    StartWithDefault();
    Answer(AdFormat::Rewarded, true);
    ASSERT_TRUE(AdsManager::HasRewardedVideo());
    AdsManager::ShowRewardedVideo();
    ASSERT_TRUE(AdsManager::isRewardedVideoPlaying);
    Frame();
    ASSERT_TRUE(engine().root().Find("Ads/Rewarded"));
  }
  void Close() {
    engine().root().Find("Ads/Rewarded/CloseButton")->button()->onClick();
    // The first frame lets the screen react to the click; the pump then delivers the resulting
    // close event and runs its handlers.
    Frame();
    Pump();
  }
};

// Closing clears the playing flag either way; only the shown-complete flag tells the game whether
// to pay.
TEST_F(RewardedHandOff, AVideoClosedEarlyPaysNothing) {
  Seconds(3);
  EXPECT_NE(engine().root().Find("Ads/Rewarded/Countdown/Text")->text()->text, "Reward earned!");
  Close();
  EXPECT_FALSE(AdsManager::isRewardedVideoShownComplete);
  EXPECT_FALSE(AdsManager::isRewardedVideoPlaying);
  EXPECT_EQ(net.reports.size(), 1u);  // the impression only
  // The used video is dropped and the next one requested.
  EXPECT_FALSE(AdsManager::HasRewardedVideo());
  EXPECT_FALSE(net.pending.empty());
}

TEST_F(RewardedHandOff, AVideoWatchedToTheEndPaysOnClose) {
  EXPECT_EQ(engine().root().Find("Ads/Rewarded/Countdown/Text")->text()->text, "Reward in 5 s");
  Seconds(5.1f);
  EXPECT_EQ(engine().root().Find("Ads/Rewarded/Countdown/Text")->text()->text, "Reward earned!");
  Close();
  EXPECT_TRUE(AdsManager::isRewardedVideoShownComplete);
  EXPECT_FALSE(AdsManager::isRewardedVideoPlaying);
  EXPECT_NE(std::find(net.reports.begin(), net.reports.end(),
                      "rewarded:rewarded:creative-" + Default().rewardedVideo.waterfall[0].adUnitId),
            net.reports.end());
}

TEST_F(RewardedHandOff, AVideoLeftAloneClosesByItselfAfterItsEndCard) {
  // Runs past the video and then past the end card, each with a margin of a tenth of a second or
  // less, and without touching the close button.
  Seconds(5.1f + AdScreens::kRewardedEndCardSeconds + 0.1f);
  Pump();
  EXPECT_FALSE(engine().root().Find("Ads/Rewarded"));
  EXPECT_TRUE(AdsManager::isRewardedVideoShownComplete);
}

TEST_F(Scheduling, AFailedShowClearsPlayingAndForcesAFreshLoad) {
  StartWithDefault();
  Answer(AdFormat::Rewarded, true);
  net.showFailure = "cannot show";
  net.requests.clear();
  AdsManager::ShowRewardedVideo();
  // The failure comes as an event, so the flag set by the show call stays up until the pump
  // delivers it.
  EXPECT_TRUE(AdsManager::isRewardedVideoPlaying);
  Pump();
  EXPECT_FALSE(AdsManager::isRewardedVideoPlaying);
  EXPECT_FALSE(AdsManager::isRewardedVideoShownComplete);
  EXPECT_EQ(net.UnitsRequested(AdFormat::Rewarded).size(), 1u);
}

// The network's failure to show must clear the flag just as a close does, or the game would go on
// waiting for an advert that is not there.
TEST_F(Scheduling, AnInterstitialThatCannotShowDoesNotFreezeTheGame) {
  StartWithDefault();
  Answer(AdFormat::Interstitial, true);
  net.showFailure = "cannot show";
  AdsManager::ShowInterstitial();
  Pump();
  EXPECT_FALSE(AdsManager::isInterstitialShowing);
}

TEST_F(Scheduling, ShopButtonsFollowRewardedLoadsAndTheirFailuresStayNonFatal) {
  int checks = 0;
  videoWatcher.onChange = [&] {
    ++checks;
    // Throws on the second call, the one for the successful load, to prove that a failing watcher
    // does not undo that load.
    if (checks == 2) throw std::runtime_error("shop gone");
  };
  // The watcher is already set here, so the total of 2 also shows that starting up does not call
  // it.
  StartWithDefault();
  LogCapture log;
  Answer(AdFormat::Rewarded, false);  // a failed load refreshes the buttons too
  Answer(AdFormat::Rewarded, true);
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(log.Count("[AdsManager][CheckRewardedVideoRelatedButtons] Exception occurred (non-fatal)"), 1);
  EXPECT_EQ(ads().currRewardedVideoLoaded, "admob");
}

// Uses no fixture, so neither scheduler nor adapter exists. The flags are static and are set first
// so that clearing them can be seen; the calls at the end need only return without an instance to
// work on.
TEST(AdsWithoutManager, StaticOperationsOnlyClearTheirFlags) {
  AdsManager::isRewardedVideoPlaying = true;
  AdsManager::isInterstitialShowing = true;
  AdsManager::ShowRewardedVideo();
  EXPECT_FALSE(AdsManager::isRewardedVideoPlaying);
  AdsManager::HandleOnInterstitialClosed();
  EXPECT_FALSE(AdsManager::isInterstitialShowing);
  EXPECT_FALSE(AdsManager::HasRewardedVideo());
  AdsManager::ShowBanner(true);
  AdsManager::ShowInterstitial();
  AdsManager::DelayRetryReloadBanner(0, true);
  EXPECT_FALSE(GoogleAdMobAdsManager::ShowRewardedVideo());
}

}  // namespace
}  // namespace quorvel::testing_ads
