// The main shop's day against the real quorvel-server with a test clock: the offers
// stay the same within a server day across restarts of both programs, whatever the
// game's random seed, and a new day after midnight UTC+8 draws new offers and resets
// the day's video count.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Json.h"
#include "support/ChildProcess.h"
#include "support/ShopClock.h"


namespace quorvel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A midnight of UTC+8 that the game believes.
const long long kMidnight = ::quorvel::support::SaneShopMidnight();
constexpr long long kDay = 86400000;

using testing::ChildProcess;
using testing::ReadAll;

class ShopDayEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quorvel-e2e-shop-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    work_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    if (!HasFailure()) fs::remove_all(work_, ec);
  }

  // Starts quorvel-server answering getTimestamp with `serverMs`, runs the game on
  // it (open the main shop, dump) and returns the saved values of the dump.
  Json OpenShopAt(long long serverMs, int seed, int run) {
    const std::string tag = std::to_string(run);
    ChildProcess server({QUORVEL_SERVER_EXE, "--port", "0", "--db", (work_ / "events.db").string(), "--allow-test-clock",
                  "--fixed-time", std::to_string(serverMs)},
                 work_ / ("server-" + tag + ".log"));
    std::string url;
    const std::regex listening(R"(listening on (http://127\.0\.0\.1:[0-9]+))");
    for (int i = 0; i < 500 && url.empty(); ++i) {
      std::smatch m;
      const std::string out = server.output();
      if (std::regex_search(out, m, listening)) url = m[1];
      std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(url.empty()) << server.output();
    const fs::path dump = work_ / ("dump-" + tag + ".json");
    // The server's time crosses processes in wall time: the script waits for the
    // offers and for the shop's wait to end.
    std::ofstream(work_ / "open-shop.txt") << "wait 3\ntap MainView/TopBar/ShopButton\n"
                                              "wait-until shop.offersShown true 20\n"
                                              "wait-until shop.isWaitingTimestamp false 20\nwait 1\ndump "
                                           << dump.string() << "\n";
    ChildProcess game({QUORVEL_EXE, "--headless", "--seed", std::to_string(seed), "--script",
                (work_ / "open-shop.txt").string(), "--data-dir", (work_ / "data").string(), "--backend", url},
               work_ / ("game-" + tag + ".log"));
    EXPECT_EQ(game.Wait(120s), 0) << game.output();
    std::optional<Json> state = ParseJson(ReadAll(dump));
    if (!state) {
      ADD_FAILURE() << "no dump; game log:\n" << game.output();
      return Json::object();
    }
    lastNodes_ = (*state)["nodes"];
    return (*state)["prefs"];
  }

  static std::vector<long long> Offers(const Json& prefs) {
    std::vector<long long> v;
    for (const char* key : {"SavedMainShopFreeBrushColorType", "SavedMainShopFreeBrushIndex", "SavedMainShopProfilePackIndex",
                            "SavedMainShopColorPackIndex", "SavedMainShopBrush_S_Index", "SavedMainShopBrush_M_Index",
                            "SavedMainShopBrush_L_Index"})
      v.push_back(prefs["ints"].value(key, -99));
    return v;
  }
  static long long VideoCount(const Json& prefs) { return prefs["ints"].value("WatchedRewardedVideoCountToday", -99); }
  static std::string Boundary(const Json& prefs) {
    return prefs["strings"].value("MainShopItemsNextUpdateUnixTimeMillisecondsStr", "");
  }
  // Sets the day's video count in the saved preferences, as watching videos would.
  void SetVideoCount(int n) {
    const fs::path file = work_ / "data" / "prefs.json";
    std::optional<Json> prefs = ParseJson(ReadAll(file));
    ASSERT_TRUE(prefs);
    (*prefs)["ints"]["WatchedRewardedVideoCountToday"] = n;
    std::ofstream(file) << prefs->dump();
  }
  bool OffersShown() const {
    for (const Json& n : lastNodes_)
      if (n.value("path", "") == "MainShopMenu/Offers") return true;
    return false;
  }

  fs::path work_;
  Json lastNodes_ = Json::array();
};

TEST_F(ShopDayEndToEnd, OffersLastTheServerDayAndChangeAfterMidnightUtc8) {
  Json first = OpenShopAt(kMidnight + 3600000, 1, 1);
  EXPECT_TRUE(OffersShown());
  EXPECT_EQ(Boundary(first), std::to_string(kMidnight + kDay));
  EXPECT_EQ(VideoCount(first), 0);
  const std::vector<long long> day1 = Offers(first);

  // Later the same server day, other seeds, both programs restarted: the same offers.
  SetVideoCount(9);
  for (int run = 2; run <= 3; ++run) {
    Json again = OpenShopAt(kMidnight + kDay - 1 - (3 - run) * 3600000LL, 100 + run, run);
    EXPECT_EQ(Offers(again), day1) << "run " << run;
    EXPECT_EQ(VideoCount(again), 9) << "run " << run;
    EXPECT_EQ(Boundary(again), std::to_string(kMidnight + kDay));
  }

  // One millisecond past the next midnight UTC+8: a new day.
  Json next = OpenShopAt(kMidnight + kDay + 1, 4, 4);
  EXPECT_TRUE(OffersShown());
  EXPECT_EQ(VideoCount(next), 0);
  EXPECT_EQ(Boundary(next), std::to_string(kMidnight + 2 * kDay));
  EXPECT_NE(Offers(next), day1) << "the new day drew the same seven offers";
}

}  // namespace
}  // namespace quorvel
