// The game against the real quorvel-server over loopback: remote values applied,
// getTimestamp answered, and the events of a level played and won stored once and
// in order, also when the game was killed while the server was down and started again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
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
#include "platform/cloud/HttpCloud.h"


namespace quorvel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testing::ChildProcess;
using testing::ReadAll;

// quorvel-server on a free port with its own database and configuration.
class Server {
 public:
  // Starts the server and waits until its log names the address. Port 0 lets the system choose a
  // free port, so the address can't be known earlier. After 3000 tries of 10 ms, about 30 seconds,
  // url() stays empty, and the tests check for that.
  Server(const fs::path& work, int tag, const std::vector<std::string>& extra = {})
      : process_(Args(work, extra), work / ("server-" + std::to_string(tag) + ".log")) {
    const std::regex listening(R"(listening on (http://127\.0\.0\.1:[0-9]+))");
    for (int i = 0; i < 3000 && url_.empty(); ++i) {
      std::smatch m;
      // The match refers to positions inside this string, so it needs a name and must live until
      // the address has been copied.
      const std::string out = process_.output();
      if (std::regex_search(out, m, listening)) url_ = m[1];
      std::this_thread::sleep_for(10ms);
    }
  }
  // Static because it runs while the members are still being set up. Servers started in the same
  // work folder share one database, so a later one continues with the events of an earlier one.
  static std::vector<std::string> Args(const fs::path& work, const std::vector<std::string>& extra) {
    std::vector<std::string> args{QUORVEL_SERVER_EXE, "--port", "0", "--db", (work / "events.db").string(), "--config",
                                  (work / "config.json").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
  const std::string& url() const { return url_; }
  // Asks the server to end. url() keeps the old address, which the offline part of the test then
  // uses as a backend that doesn't answer.
  int Stop() {
    process_.Kill(SIGTERM);
    return 0;
  }

 private:
  ChildProcess process_;
  std::string url_;
};

// One row of the events table. The parameters stay raw JSON text, so the tests compare them
// character by character.
struct StoredEvent {
  std::string install;
  long long seq;
  std::string name;
  std::string params;
};

// Reads the events sorted by installation and then by sequence number, through a read-only
// connection of its own. If the database can't be opened or queried the list is empty, which then
// fails the caller's comparison.
std::vector<StoredEvent> StoredEvents(const fs::path& db) {
  std::vector<StoredEvent> out;
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, and that handle has to be closed
    // too.
    sqlite3_close(h);
    return out;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, "SELECT install_id, seq, name, params FROM events ORDER BY install_id, seq", -1, &st,
                         nullptr) == SQLITE_OK) {
    // The column texts belong to SQLite and last only until the next step, so they are copied into
    // strings row by row.
    while (sqlite3_step(st) == SQLITE_ROW)
      out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_int64(st, 1),
                     reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                     reinterpret_cast<const char*>(sqlite3_column_text(st, 3))});
  }
  // The statement goes before the connection, since sqlite3_close refuses while one is open. After
  // a failed prepare it is null, which finalize accepts.
  sqlite3_finalize(st);
  sqlite3_close(h);
  return out;
}

std::vector<std::string> CrashReportIds(const fs::path& db, const std::string& install) {
  std::vector<std::string> out;
  sqlite3* h = nullptr;
  sqlite3_stmt* st = nullptr;
  // Prepares only if opening worked. Both pointers start as null, so the cleanup below fits each
  // way out.
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(h, "SELECT report_id FROM crash_reports WHERE install_id = ?1", -1, &st, nullptr) == SQLITE_OK) {
    // Parameters are numbered from 1, whereas result columns start at 0.
    sqlite3_bind_text(st, 1, install.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  }
  sqlite3_finalize(st);
  sqlite3_close(h);
  return out;
}

// Joins name and parameters with a space, as in StartLevel {"level":"1"}, and keeps the incoming
// order, so one comparison checks content, number and sequence.
std::vector<std::string> NamesOf(const std::vector<StoredEvent>& events, const std::string& install) {
  std::vector<std::string> names;
  for (const auto& e : events)
    if (e.install == install) names.push_back(e.name + " " + e.params);
  return names;
}

class CloudEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so the string has to be writable and holds the real
    // path afterwards.
    std::string pattern = (fs::temp_directory_path() / "quorvel-e2e-cloud-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    work_ = pattern;
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before a server is pointed at it.
    std::ofstream(work_ / "config.json")
        << R"({"limitOfSendingFlurryEvent":{"finishLevelMin":1,"finishLevelMax":1},"androidDeveloperName":"E2E+Developer"})";
  }
  void TearDown() override {
    std::error_code ec;
    // After a failure the folder stays for inspection. The error code keeps a failed removal from
    // throwing.
    if (!HasFailure()) fs::remove_all(work_, ec);
  }

  // Runs the game headless on a script; returns the exit code.
  int Game(const std::string& script, const fs::path& data, const std::string& backend, const std::string& tag) {
    // The tag names both script and log, so a second run with the same tag replaces the first
    // one's files.
    std::ofstream(work_ / (tag + ".txt")) << script;
    // The fixed seed gives the same level 1 in every run, which is why drags found offline also
    // win it online.
    std::vector<std::string> args{QUORVEL_EXE, "--headless", "--seed", "7", "--script",
                                  (work_ / (tag + ".txt")).string(), "--data-dir", data.string()};
    // An empty backend leaves the option out, and the game plays without a server.
    if (!backend.empty()) args.insert(args.end(), {"--backend", backend});
    ChildProcess game(args, work_ / (tag + ".log"));
    return game.Wait(120s);
  }

  static constexpr const char* kOpenLevel1 = "wait 1\ntap MainView/LevelMap/Viewport/Content/Level1\nwait 4\n";
  static constexpr const char* kWaitForRemoteValues = "wait-until game.remoteSettings.isRemoteConfigSync true 20\n";

  // The drags that win level 1, found offline from state dumps: each pass adds a
  // drag over the highest whole line still on the board.
  std::string WinningDrags() {
    std::string drags;
    // Each pass starts the level afresh in its own data folder and replays the drags so far. A win
    // shows only in the pass after the last drag, so 12 passes allow up to 11 drags. An empty
    // result means no solution was found.
    for (int pass = 0; pass < 12; ++pass) {
      const fs::path data = work_ / ("solve-" + std::to_string(pass));
      const fs::path dump = work_ / "solve.json";
      if (Game(std::string(kOpenLevel1) + drags + "dump " + dump.string() + "\n", data, "", "solve") != 0) return "";
      std::optional<Json> state = ParseJson(ReadAll(dump));
      if (!state) return "";
      const Json& game = (*state)["game"];
      if (game["gameState"] == "Win") return drags;
      const Json& b = game["board"];
      const int w = b["width"], h = b["height"], len = b["lineLength"];
      // Starting at -1 lets cell values from 0 upwards qualify and passes over negative ones.
      int best = -1, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
          // The highest value wins, so a cell that can't beat the best line so far needs no
          // search.
          const int k = b["cells"][x][y];
          if (k <= best) continue;
          // Direction 0 runs up the rows, direction 1 along the columns. Searching from each cell
          // in these two directions finds a line from its lower or left end.
          for (int dir = 0; dir < 2; ++dir) {
            bool ok = true;
            int cx = x, cy = y;
            for (int i = 0; i < len && ok; ++i) {
              cx = dir == 0 ? x : x + i;
              cy = dir == 0 ? y + i : y;
              // The bounds are tested before the cell is read. For a whole line cx and cy stop at
              // its last cell: length 5 from (2, 1) upwards ends at (2, 5).
              ok = cx < w && cy < h && b["cells"][cx][cy].get<int>() == k;
            }
            if (ok) best = k, x1 = x, y1 = y, x2 = cx, y2 = cy;
          }
        }
      // The level isn't won and no whole line is left, so more drags wouldn't help.
      if (best < 0) return "";
      // The rectangle arrives as fractions and is cut to whole pixels, which keeps the script's
      // coordinates integers.
      const int rx = b["rect"][0].get<float>(), ry = b["rect"][1].get<float>();
      const int rw = b["rect"][2].get<float>(), rh = b["rect"][3].get<float>();
      // The centre of column x: with 5 columns over 500 pixels, x = 2 gives 5 * 500 / 10 = 250.
      // Multiplying before dividing keeps the integer division from losing precision.
      auto px = [&](int x) { return rx + ((x * 2 + 1) * rw) / (w * 2); };
      // Rows count from the bottom, so the distance is taken off the lower edge: with 8 rows over
      // 800 pixels, row 0 lies 800 - 800 / 16 = 750 below the top.
      auto py = [&](int y) { return ry + rh - ((y * 2 + 1) * rh) / (h * 2); };
      // The pause after the drag lets the cells settle before the next one.
      drags += "drag " + std::to_string(px(x1)) + " " + std::to_string(py(y1)) + " " + std::to_string(px(x2)) + " " +
               std::to_string(py(y2)) + " 0.3\nwait 1\n";
    }
    return "";
  }

  fs::path work_;
};

TEST_F(CloudEndToEnd, RemoteValuesTimestampAndTheEventsOfAWonLevel) {
  const std::string drags = WinningDrags();
  ASSERT_FALSE(drags.empty()) << "level 1 could not be won offline";

  Server server(work_, 1);
  ASSERT_FALSE(server.url().empty()) << "the server did not start";

  // getTimestamp, through the game's own HTTP client.
  {
    fs::create_directories(work_ / "client");
    HttpCloud cloud(server.url(), work_ / "client");
    std::optional<Json> reply;
    std::atomic<bool> done{false};
    cloud.CallFunction("getTimestamp", {}, [&](std::optional<Json> r) { reply = r, done = true; });
    for (int i = 0; i < 3000 && !done; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(reply && (*reply)["time"].is_number_integer());
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(static_cast<double>((*reply)["time"].get<long long>()), static_cast<double>(now), 5000.0);
  }

  // Online: the remote window (level 1 only) and developer name apply, and the
  // level's events arrive. The remote values cross threads in wall time while
  // headless game time races ahead: the script waits for them first.
  const fs::path online = work_ / "online";
  const fs::path onlineDump = work_ / "online.json";
  ASSERT_EQ(Game(std::string(kWaitForRemoteValues) + kOpenLevel1 + drags + "wait 6\nwait-until cloud.pendingEvents 0 20\ndump " +
                     onlineDump.string() + "\n",
                 online, server.url(), "online"),
            0)
      << ReadAll(work_ / "online.log");
  std::optional<Json> state = ParseJson(ReadAll(onlineDump));
  ASSERT_TRUE(state);
  const Json& remote = (*state)["game"]["remoteSettings"];
  EXPECT_EQ(remote["isRemoteConfigSync"], true);
  EXPECT_EQ(remote["androidDeveloperName"], "E2E+Developer");
  EXPECT_EQ(DumpJson(remote["configSendingFlurryEvent"]), R"({"finishLevelMin":1,"finishLevelMax":1})");
  EXPECT_EQ((*state)["game"]["gameState"], "Win");
  const std::string onlineId = ReadAll(online / "install-id").substr(0, 32);
  EXPECT_EQ(NamesOf(StoredEvents(work_ / "events.db"), onlineId),
            (std::vector<std::string>{R"(StartLevel {"level":"1"})", R"(LevelFinished {"level":"1"})"}));

  // Offline: the server is down while a level is played, won and restarted, and
  // the game is killed once the events are on disk.
  server.Stop();
  const fs::path offline = work_ / "offline";
  // The first pass's gift is opened and claimed before the completed panel shows.
  std::ofstream(work_ / "offline.txt") << kOpenLevel1 << drags
                                       << "wait 6\ntap GameView/GiftCanvas/GiftBox\nwait 0.5\n"
                                          "tap GameView/GiftCanvas/RewardPanel/Card/ClaimButton\nwait 2\n"
                                          "tap GameView/LevelCompletedPanel/RestartButton\nwait 600\n";
  {
    ChildProcess game({QUORVEL_EXE, "--headless", "--seed", "7", "--script", (work_ / "offline.txt").string(), "--data-dir",
                  offline.string(), "--backend", server.url()},
                 work_ / "offline.log");
    bool queued = false;
    for (int i = 0; i < 6000 && !queued; ++i) {
      queued = ReadAll(offline / "analytics-queue.json").find("RetryLevel") != std::string::npos;
      if (!queued) std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(queued) << game.output();
    game.Kill(SIGKILL);
  }
  const std::string offlineId = ReadAll(offline / "install-id").substr(0, 32);
  ASSERT_EQ(offlineId.size(), 32u);

  // A crash report left by that run goes at the next start.
  std::ofstream(offline / "crash-1700000000.txt") << "Signal: SIGSEGV\nBreadcrumbs:\n[GameManager] win\n";

  // Started again with the server back, twice: delivered once, in order.
  Server again(work_, 2);
  ASSERT_FALSE(again.url().empty());
  for (int run = 0; run < 2; ++run)
    ASSERT_EQ(Game("wait 2\nwait-until cloud.pendingEvents 0 20\n", offline, again.url(), "restart-" + std::to_string(run)), 0)
        << ReadAll(work_ / ("restart-" + std::to_string(run) + ".log"));
  const auto events = StoredEvents(work_ / "events.db");
  EXPECT_EQ(NamesOf(events, offlineId),
            (std::vector<std::string>{R"(StartLevel {"level":"1"})",
                                      R"(RetryLevel {"from":"LevelCompletedPanel","level":"1"})"}));
  long long last = 0;
  for (const auto& e : events)
    if (e.install == offlineId) {
      EXPECT_GT(e.seq, last);
      last = e.seq;
    }
  EXPECT_EQ(NamesOf(events, onlineId).size(), 2u);
  EXPECT_EQ(ReadAll(offline / "analytics-queue.json").find("RetryLevel"), std::string::npos);
  EXPECT_FALSE(fs::exists(offline / "crash-1700000000.txt"));
  EXPECT_EQ(CrashReportIds(work_ / "events.db", offlineId), (std::vector<std::string>{"crash-1700000000"}));
}

// House adverts: the level runs out of time, the rewarded video is watched to its
// end, the extra seconds win the level, and the server's report shows the video's
// impression and its completed rewarded view.
TEST_F(CloudEndToEnd, HouseAdvertsOfAPlayedSessionReachTheReport) {
  const std::string drags = WinningDrags();
  ASSERT_FALSE(drags.empty()) << "level 1 could not be won offline";
  const std::string waterfall = R"({"name":"house","provider":"admob","adUnitId":"house/)";
  std::ofstream(work_ / "config.json")
      << R"({"ads_android":{"banner":{"refreshInSeconds":30,"waterfall":[)" << waterfall
      << R"(banner","minAppVer":"0.1.0"}]},"interstitial":{"waterfall":[)" << waterfall
      << R"(interstitial","minAppVer":"0.1.0"}]},"rewardedVideo":{"waterfall":[)" << waterfall
      << R"(rewarded","minAppVer":"0.1.0"}]}}})";
  std::ofstream(work_ / "ads.json")
      << R"({"units":[{"id":"house/banner","format":"banner"},{"id":"house/interstitial","format":"interstitial"},)"
         R"({"id":"house/rewarded","format":"rewarded"}],"creatives":[{"id":"dotline","title":"Dotline",)"
         R"("tagline":"Join the dots.","callToAction":"Get it","colorTop":"#3F8FD2","colorBottom":"#173A66",)"
         R"("videoSeconds":6}]})";
  Server server(work_, 1, {"--ads", (work_ / "ads.json").string()});
  ASSERT_FALSE(server.url().empty()) << "the server did not start";

  const fs::path data = work_ / "ads";
  const fs::path dump = work_ / "ads.json.dump";
  // The house advert loads in wall time: the level starts once the video is there.
  // Level 1's clock waits under its guide: the first line, then the time runs out.
  const size_t second = drags.find("drag ", 1);
  ASSERT_NE(second, std::string::npos) << drags;
  const std::string script = "wait-until shop.rewardedVideoReady true 20\nwait 1\n"
                             "tap MainView/LevelMap/Viewport/Content/Level1\nwait 4\n" +
                             drags.substr(0, second) + "wait 60\n" +
                             "tap GameView/AddingSecondsPanel/WatchAdsButton\nwait 24\n" + drags.substr(second) +
                             "wait 2\ndump " + dump.string() + "\n";
  ASSERT_EQ(Game(script, data, server.url(), "ads"), 0) << ReadAll(work_ / "ads.log");
  std::optional<Json> state = ParseJson(ReadAll(dump));
  ASSERT_TRUE(state);
  EXPECT_EQ((*state)["game"]["gameState"], "Win") << ReadAll(work_ / "ads.log");

  ChildProcess report({QUORVEL_SERVER_EXE, "report", "--db", (work_ / "events.db").string()}, work_ / "report.txt");
  ASSERT_EQ(report.Wait(30s), 0);
  const std::string text = ReadAll(work_ / "report.txt");
  // unit, creative, served, impressions, clicks, rewarded: the watched video's row.
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(house/rewarded +dotline +[0-9]+ +1 +0 +1\n)"))) << text;
}

}  // namespace
}  // namespace quorvel
