// The real game against stand-in backends on loopback that misbehave: a server that
// trickles, one that never ends its answer, one that sends 100 MB, one that never
// answers. The game exits within a second of its script's end and leaves the data
// folder free for the next start. Server times that no working clock shows are
// refused, and a shop day saved from one is reset by the next good answer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "GameProcess.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"

namespace quorvel::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Answers like quorvel-server with an empty configuration and no adverts, the time
// from `time` (raw JSON).
void Answer(const LoopbackRequest& r, LoopbackConnection& c, const std::string& time) {
  if (r.target == "/v1/config") c.Json(R"({"version":"v1","values":{}})");
  else if (r.target == "/v1/functions/getTimestamp") c.Json(R"({"data":{"time":)" + time + "}}");
  else if (r.target == "/v1/events" || r.target == "/v1/crashes") c.Json(R"({"accepted":1,"duplicates":0})");
  else if (r.target == "/v1/ads/load") c.Json(R"({"fill":false,"error":"No fill"})");
  else c.Json("{}");
}

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void Trickle(LoopbackConnection& c) {
  const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 64\r\n\r\n{\"version\":\"v1\",\"values\":{}}";
  for (char ch : answer)
    if (!c.Write(std::string(1, ch)) || !c.Pause(1000ms)) return;
}

void Endless(LoopbackConnection& c) {
  if (!c.Write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
  const std::string chunk = "4000\r\n" + std::string(0x4000, ' ') + "\r\n";
  while (c.Write(chunk)) {
  }
}

void Huge(LoopbackConnection& c) {
  const size_t total = 100u << 20;
  if (!c.Write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n")) return;
  const std::string block(1 << 16, ' ');
  for (size_t sent = 0; sent < total && c.Write(block); sent += block.size()) {
  }
}

struct BackendMisbehaviour : ::testing::Test {
  ::quorvel::support::TempFolder work;

  // Runs the script against the server; the time from the script's last command (a
  // dump) to the exit, and the exit code.
  std::pair<std::chrono::milliseconds, int> RunUntilExit(const std::string& url, const fs::path& data,
                                                         const std::string& script, const fs::path& dump) {
    WriteWhole(work.path / "run.txt", script + "dump " + dump.string() + "\n");
    fs::remove(dump);
    const pid_t pid = GameProcess::Start({"--script", (work.path / "run.txt").string(), "--data-dir", data.string(),
                                          "--backend", url},
                                         {}, work.path / "game.err");
    if (pid < 0) return {std::chrono::milliseconds(-1), -1};
    const auto limit = Clock::now() + 60s;
    while (!fs::exists(dump) && Clock::now() < limit) std::this_thread::sleep_for(1ms);
    const auto asked = Clock::now();
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (Clock::now() > asked + 20s) {
        ::kill(pid, SIGKILL);
        GameProcess::Wait(pid);
        return {20s, -1};
      }
      std::this_thread::sleep_for(1ms);
    }
    return {std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked),
            WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
  }
  std::string Errors() { return ReadWhole(work.path / "game.err"); }
};

TEST_F(BackendMisbehaviour, NoServerHoldsTheExitOrTheDataFolder) {
  struct Case {
    const char* what;
    void (*serve)(LoopbackConnection&);
    bool tooLarge;
  };
  const Case cases[] = {
      {"one byte a second", Trickle, false},
      {"an endless chunked answer", Endless, true},
      {"a 100 MB answer", Huge, true},
      {"no answer at all", [](LoopbackConnection& c) { c.Pause(60s); }, false},
  };
  for (const Case& c : cases) {
    LoopbackHttpServer server([&](const LoopbackRequest&, LoopbackConnection& conn) { c.serve(conn); });
    ASSERT_TRUE(server.Start());
    const fs::path data = work.path / (std::string("data-") + std::to_string(&c - cases));
    // The configuration is asked for at the start, the server's time by the shop:
    // both are in flight when the script ends.
    const auto [took, code] = RunUntilExit(server.url(), data, "wait 1\ntap MainView/TopBar/ShopButton\nwait 1\n",
                                           work.path / "done.json");
    EXPECT_EQ(code, 0) << c.what << "\n" << Errors();
    EXPECT_LT(took, 1000ms) << c.what;
    EXPECT_GE(server.requests(), 2) << c.what;
    const bool refused = Errors().find("answer larger than 1048576 bytes refused") != std::string::npos;
    EXPECT_EQ(refused, c.tooLarge) << c.what << "\n" << Errors();
    // The lock went with the process: the next start runs.
    EXPECT_EQ(GameProcess::Run({"--frames", "1", "--data-dir", data.string()}, work.path / "next.err"), 0)
        << c.what << "\n" << ReadWhole(work.path / "next.err");
  }
}

TEST_F(BackendMisbehaviour, ServerTimesNoWorkingClockShowsAreRefused) {
  const std::string text = "\"" + std::to_string(NowMs()) + "\"";
  for (const std::string& time : {std::string("32503680000000"), std::string("1000000000000000000"), text,
                                  std::to_string(NowMs()) + ".5", std::string("1000")}) {
    LoopbackHttpServer server([&](const LoopbackRequest& r, LoopbackConnection& c) { Answer(r, c, time); });
    ASSERT_TRUE(server.Start());
    const fs::path data = work.path / "data";
    fs::remove_all(data);
    const fs::path dump = work.path / "shop.json";
    const auto [took, code] = RunUntilExit(
        server.url(), data,
        "wait 1\ntap MainView/TopBar/ShopButton\nwait-until shop.timestampStatus Failed to parse timestamp string 20\n"
        "wait 9\n",
        dump);
    ASSERT_EQ(code, 0) << time << "\n" << Errors();
    const std::optional<Json> state = GameProcess::Dump(dump);
    ASSERT_TRUE(state) << time;
    EXPECT_EQ((*state)["shop"]["cannotConnect"], true) << time;
    EXPECT_EQ((*state)["shop"]["lastTimestampInMilliSeconds"], -1) << time;
    EXPECT_EQ((*state)["prefs"]["strings"].value("MainShopItemsNextUpdateUnixTimeMillisecondsStr", "-1"), "-1") << time;
  }
}

// A day saved from a server that once answered the year 3000 (by a game that took it)
// ends at the next good answer: new offers, the day's video count reset.
TEST_F(BackendMisbehaviour, AShopDayFrozenInTheYear3000ThawsAtTheNextGoodAnswer) {
  const long long now = NowMs();
  LoopbackHttpServer server(
      [&](const LoopbackRequest& r, LoopbackConnection& c) { Answer(r, c, std::to_string(now)); });
  ASSERT_TRUE(server.Start());
  const fs::path data = work.path / "data";
  fs::create_directories(data);
  WriteWhole(data / "prefs.json",
             R"({"ints":{"WatchedRewardedVideoCountToday":30},"floats":{},)"
             R"("strings":{"MainShopItemsNextUpdateUnixTimeMillisecondsStr":"32503680000000"}})");
  const fs::path dump = work.path / "shop.json";
  const auto [took, code] = RunUntilExit(server.url(), data,
                                         "wait 1\ntap MainView/TopBar/ShopButton\n"
                                         "wait-until shop.offersShown true 20\n"
                                         "wait-until shop.isWaitingTimestamp false 20\n",
                                         dump);
  ASSERT_EQ(code, 0) << Errors();
  const std::optional<Json> state = GameProcess::Dump(dump);
  ASSERT_TRUE(state);
  const long long day = 86400000, utc8 = 28800000;
  EXPECT_EQ((*state)["prefs"]["strings"]["MainShopItemsNextUpdateUnixTimeMillisecondsStr"],
            std::to_string(((now + utc8) / day + 1) * day - utc8));
  EXPECT_EQ((*state)["prefs"]["ints"]["WatchedRewardedVideoCountToday"], 0);
  EXPECT_EQ((*state)["shop"]["cannotConnect"], false);
}

}  // namespace
}  // namespace quorvel::testing
