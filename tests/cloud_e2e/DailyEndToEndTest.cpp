// The board of the day against the real quorvel-server with a test clock: two installs
// play it headless; the honest one's score (as the server recomputed it) leads the
// board, the one that doctored its saved result is refused, and the report counts both.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "daily/DailyBoard.h"
#include "daily/DailyCalendar.h"
#include "platform/base/Json.h"
#include "support/ChildProcess.h"
#include "support/DailySolver.h"
#include "support/LoopbackHttpServer.h"
#include "support/ShopClock.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::ReadAll;

// Noon (UTC+8) of the first Monday the game takes for a server time: the week's
// smallest board.
int64_t MondayNoonMs() {
  int64_t t = support::SaneShopMidnight() + 12 * 3600000LL;
  while (DailyCalendar::Weekday(DailyCalendar::DayOf(t / 1000)) != 0) t += 86400000LL;
  return t;
}

const char* kPrefs = R"({"ints":{"HasSelectedProfile":1,"PassedLevelCount":5,"HasPlayedBasicModeLevel2":1,)"
                     R"("UsedHintCount":1,"HasSeenLength4":1},"floats":{},"strings":{}})";

class DailyEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quorvel-e2e-daily-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    work_ = pattern;
    day_ = DailyCalendar::DayOf(nowMs_ / 1000);
    board_ = *DailyBoard::ForDay(day_);
  }
  void TearDown() override {
    std::error_code ec;
    if (!HasFailure()) fs::remove_all(work_, ec);
    else std::fprintf(stderr, "kept %s\n", work_.c_str());
  }

  std::unique_ptr<ChildProcess> StartServer() {
    auto server = std::make_unique<ChildProcess>(
        std::vector<std::string>{QUORVEL_SERVER_EXE, "--port", "0", "--db", (work_ / "events.db").string(),
                                 "--allow-test-clock", "--fixed-time", std::to_string(nowMs_)},
        work_ / "server.log");
    const std::regex listening(R"(listening on (http://127\.0\.0\.1:[0-9]+))");
    for (int i = 0; i < 500 && url_.empty(); ++i) {
      std::smatch m;
      const std::string out = server->output();
      if (std::regex_search(out, m, listening)) url_ = m[1];
      std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(url_.empty()) << server->output();
    return server;
  }

  fs::path Install(const std::string& name) {
    const fs::path data = work_ / name;
    fs::create_directories(data);
    if (!fs::exists(data / "prefs.json")) std::ofstream(data / "prefs.json") << kPrefs;
    return data;
  }

  // The day's lines, last inserted first, as drags between cell centres on screen.
  std::string Drags(const Json& boardDump) const {
    const Json& rect = boardDump["rect"];
    const double x0 = rect[0], y0 = rect[1], w = rect[2], h = rect[3];
    const double cw = w / boardDump["width"].get<double>(), ch = h / boardDump["height"].get<double>();
    auto px = [&](int x) { return static_cast<int>(x0 + (x + 0.5) * cw); };
    auto py = [&](int y) { return static_cast<int>(y0 + h - (y + 0.5) * ch); };
    std::ostringstream out;
    for (const DailyClear& c : test::SolveInOrder(board_, 0, 0).clears)
      out << "drag " << px(c.from.x) << " " << py(c.from.y) << " " << px(c.to.x) << " " << py(c.to.y) << " 0.3\nwait 0.5\n";
    return out.str();
  }

  // Runs the game on backend with the script; returns its last dump.
  Json Run(const fs::path& data, const std::string& backend, const std::string& script, const std::string& tag) {
    const fs::path dump = work_ / ("dump-" + tag + ".json");
    std::ofstream(work_ / (tag + ".txt")) << script << "dump " << dump.string() << "\n";
    ChildProcess game({QUORVEL_EXE, "--headless", "--seed", "7", "--script", (work_ / (tag + ".txt")).string(),
                       "--data-dir", data.string(), "--backend", backend},
                      work_ / ("game-" + tag + ".log"));
    EXPECT_EQ(game.Wait(120s), 0) << tag << ":\n" << game.output();
    std::optional<Json> state = ParseJson(ReadAll(dump));
    EXPECT_TRUE(state) << tag << ": no dump\n" << game.output();
    return state ? *state : Json::object();
  }

  // Opens the day's board once the server's day is known, and reads where it lies.
  Json OpenBoard(const fs::path& data, const std::string& backend, const std::string& tag) {
    const std::string open = "wait 2\nwait-until daily.day " + std::to_string(day_) +
                             " 20\ntap MainView/DailyEntry\nwait 4\n";
    Json state = Run(data, backend, open, tag);
    EXPECT_EQ(state["game"].value("gameState", ""), "Playing") << tag;
    return state["game"]["board"];
  }

  std::string PlayScript(const Json& boardDump) const {
    return "wait 2\nwait-until daily.day " + std::to_string(day_) + " 20\ntap MainView/DailyEntry\nwait 4\n" +
           Drags(boardDump) + "wait 2\n";
  }

  fs::path work_;
  const int64_t nowMs_ = MondayNoonMs();
  int64_t day_ = 0;
  DailyBoard board_;
  std::string url_;
};

TEST_F(DailyEndToEnd, TheHonestScoreLeadsTheBoardAndTheDoctoredOneIsRefusedAndCounted) {
  auto server = StartServer();
  ASSERT_FALSE(url_.empty());

  // The honest install plays the day's board against the server.
  const fs::path honest = Install("honest");
  const Json board = OpenBoard(Install("probe"), url_, "probe");
  ASSERT_EQ(board.value("width", 0), board_.record.puzzleWidth);
  Json a = Run(honest, url_, PlayScript(board) + "wait-until daily.submission sent 20\nwait-until daily.board.players 1 20\n",
               "honest");
  ASSERT_TRUE(a["daily"].contains("result")) << a["daily"].dump();
  const int honestScore = a["daily"]["result"]["score"];
  EXPECT_TRUE(a["daily"]["result"]["solved"].get<bool>());
  EXPECT_EQ(a["daily"]["board"]["you"]["rank"], 1);
  EXPECT_EQ(a["daily"]["board"]["top"][0]["score"], honestScore);

  // The cheat plays while only the server's clock answers, so its result waits at home...
  testing::LoopbackHttpServer clockOnly([this](const testing::LoopbackRequest& req, testing::LoopbackConnection& c) {
    if (req.target == "/v1/functions/getTimestamp")
      c.Json("{\"data\":{\"time\":" + std::to_string(nowMs_) + "}}");
    else
      c.Respond(503, "{\"error\":\"storage unavailable\"}", {"Content-Type: application/json"});
  });
  ASSERT_TRUE(clockOnly.Start());
  const fs::path cheat = Install("cheat");
  Json b = Run(cheat, "http://127.0.0.1:" + std::to_string(clockOnly.port()), PlayScript(board), "cheat-play");
  clockOnly.Stop();
  ASSERT_TRUE(b["daily"].contains("result")) << b["daily"].dump();
  EXPECT_EQ(b["daily"]["submission"], "none");
  // ...where it triples the score it will claim.
  std::optional<Json> saved = ParseJson(ReadAll(cheat / "daily.json"));
  ASSERT_TRUE(saved);
  (*saved)["scoredScore"] = (*saved)["scoredScore"].get<int>() * 3;
  std::ofstream(cheat / "daily.json") << saved->dump();
  Json refused = Run(cheat, url_, "wait 2\nwait-until daily.submission refused 20\n", "cheat-send");
  EXPECT_NE(refused["daily"].value("refusal", "").find("claimed score"), std::string::npos) << refused["daily"].dump();

  // The board shows the honest player alone, with the score the server counted.
  Json after = Run(honest, url_, "wait 2\nwait-until daily.board.players 1 20\n", "honest-again");
  ASSERT_EQ(after["daily"]["board"]["top"].size(), 1u) << after["daily"].dump();
  EXPECT_EQ(after["daily"]["board"]["top"][0]["score"], honestScore);

  server.reset();
  std::string report;
  {
    ChildProcess r({QUORVEL_SERVER_EXE, "report", "--db", (work_ / "events.db").string()}, work_ / "report.log");
    EXPECT_EQ(r.Wait(30s), 0) << r.output();
    report = r.output();
  }
  EXPECT_NE(report.find("Daily challenge"), std::string::npos) << report;
  EXPECT_TRUE(std::regex_search(report, std::regex(R"(\d{4}-\d\d-\d\d +1 +1\n)"))) << report;
}

}  // namespace
}  // namespace quorvel
