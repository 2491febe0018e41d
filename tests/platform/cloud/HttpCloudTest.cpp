// The HTTP backend against a loopback stand-in of the server: configuration with
// its ETag, the server function, events delivered once and in order also across
// an offline start and a kill, crash reports, and timeouts that never hold the caller.
#include "platform/cloud/HttpCloud.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/base/CrashReporter.h"
#include "platform/base/Log.h"
#include "platform/cloud/CloudTestSupport.h"
#include "platform/cloud/FakeBackendServer.h"
#include "support/LoopbackHttpServer.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using testing::FakeBackendServer;
using testing::WaitFor;

// Retry delays from 20 to 100 ms let a client notice a returning server well within a test's wait.
// The 1000 ms total also matters to the tests that delay the server's answers.
HttpCloudOptions FastRetry() {
  HttpCloudOptions o;
  o.http.connectTimeout = 500ms;
  o.http.totalTimeout = 1000ms;
  o.firstRetryDelay = 20ms;
  o.maxRetryDelay = 100ms;
  return o;
}

struct HttpCloudTest : ::testing::Test {
  testing::TempFolder data;
  // The fixture outlives the test body, so a cloud made as a local there is destroyed before the
  // server and the data folder.
  FakeBackendServer server;
};

TEST(HttpCloudUrl, OnlyPlainHttpBaseAddresses) {
  // A closing slash is accepted, but a path, a query, a space or a six-digit port is not. An IPv6
  // address goes in brackets.
  for (const char* ok : {"http://127.0.0.1:8080", "http://localhost:1/", "https://backend.example.org", "http://[::1]:80"})
    EXPECT_TRUE(HttpCloud::ValidBaseUrl(ok)) << ok;
  for (const char* bad : {"", "127.0.0.1:8080", "ftp://host", "http://", "http://host/path", "http://host:80?x",
                          "http://a b", "file:///etc/passwd", "http://host:123456"})
    EXPECT_FALSE(HttpCloud::ValidBaseUrl(bad)) << bad;
}

// The version goes back to the server in If-None-Match: a version that could end the
// header or start another is not kept (the next fetch then asks for everything).
TEST(HttpCloudAnswer, ConfigurationAnswersAndTheirVersion) {
  // An unusable version does not spoil the answer: its values are accepted and the version comes
  // back empty. Missing or malformed values do refuse the whole answer. In the third case the JSON
  // escapes decode to a real carriage return and line feed.
  struct Case {
    const char* body;
    const char* problem;  // "" when accepted
    const char* version;
  };
  const Case cases[] = {
      {R"({"version":"v7","values":{"a":"x","b":{"c":1}}})", "", "v7"},
      {R"({"values":{}})", "", ""},
      {R"({"version":"v1\r\nX-Injected: 1","values":{}})", "", ""},
      {R"({"version":"a\"b","values":{}})", "", ""},
      {R"({"version":"with space","values":{}})", "", ""},
      {R"({"version":5,"values":{}})", "", ""},
      {R"({"version":"v1"})", "Malformed configuration", ""},
      {R"({"values":[1]})", "Malformed configuration values", ""},
      {"[]", "Malformed configuration", ""},
  };
  for (const Case& c : cases) {
    const auto answer = HttpCloud::ParseConfigAnswer(c.body);
    if (*c.problem) {
      ASSERT_TRUE(std::holds_alternative<std::string>(answer)) << c.body;
      EXPECT_EQ(std::get<std::string>(answer), c.problem);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<HttpCloud::ConfigAnswer>(answer)) << c.body;
    EXPECT_EQ(std::get<HttpCloud::ConfigAnswer>(answer).version, c.version) << c.body;
  }
  const auto values = std::get<HttpCloud::ConfigAnswer>(HttpCloud::ParseConfigAnswer(cases[0].body)).values;
  // A nested value is kept as its JSON text, so b becomes {"c":1}.
  EXPECT_EQ(values.at("b"), R"({"c":1})");
  // The data object is unwrapped: only {"time":5} comes back. An answer whose data is missing or
  // is not an object is refused.
  EXPECT_EQ(HttpCloud::ParseFunctionAnswer(R"({"data":{"time":5}})"), (Json{{"time", 5}}));
  for (const char* bad : {R"({"data":5})", R"({"time":5})", "x"}) EXPECT_FALSE(HttpCloud::ParseFunctionAnswer(bad)) << bad;
}

TEST_F(HttpCloudTest, FetchActivateReadAndTheCacheExpiry) {
  server.configValues = {{"androidDeveloperName", "Remote+Dev"},
                         {"limitOfSendingFlurryEvent", R"({"finishLevelMin":5,"finishLevelMax":10})"}};
  ASSERT_TRUE(server.Start());
  HttpCloud cloud(server.url(), data.path, FastRetry());
  // Counts completions across the whole test, so each step waits for the next number, from 1 to 4.
  std::atomic<int> done{0};
  std::atomic<FetchStatus> status{FetchStatus::Cancelled};
  std::thread::id completionThread;
  cloud.FetchRemoteConfig(0s, [&](FetchStatus s) {
    // The result is stored before the count goes up, so a test that sees the new count also sees
    // the result.
    status = s;
    completionThread = std::this_thread::get_id();
    ++done;
  });
  ASSERT_TRUE(WaitFor([&] { return done == 1; }));
  EXPECT_EQ(status.load(), FetchStatus::Succeeded);
  EXPECT_NE(completionThread, std::this_thread::get_id());
  EXPECT_EQ(cloud.GetRemoteValue("androidDeveloperName"), "");  // not active yet
  cloud.ActivateRemoteConfig([&](bool) { ++done; });
  ASSERT_TRUE(WaitFor([&] { return done == 2; }));
  EXPECT_EQ(cloud.GetRemoteValue("androidDeveloperName"), "Remote+Dev");
  EXPECT_EQ(cloud.GetRemoteValue("limitOfSendingFlurryEvent"), R"({"finishLevelMin":5,"finishLevelMax":10})");
  EXPECT_EQ(cloud.GetRemoteValue("missing"), "");

  // Zero expiry asks again (the unchanged version answers 304); an hour's does not.
  cloud.FetchRemoteConfig(0s, [&](FetchStatus s) { status = s, ++done; });
  ASSERT_TRUE(WaitFor([&] { return done == 3; }));
  cloud.FetchRemoteConfig(3600s, [&](FetchStatus s) { status = s, ++done; });
  ASSERT_TRUE(WaitFor([&] { return done == 4; }));
  // The fetch inside the hour reports success without a request, which is why the server counts
  // two configuration requests for three fetches.
  EXPECT_EQ(status.load(), FetchStatus::Succeeded);
  std::lock_guard lock(server.mutex);
  EXPECT_EQ(server.configGets, 2);
  EXPECT_EQ(server.notModified, 1);
  // A 304 carries no values, so the ones already active must survive it.
  EXPECT_EQ(cloud.GetRemoteValue("androidDeveloperName"), "Remote+Dev");
}

TEST_F(HttpCloudTest, ServerFunctionAndRefusedNames) {
  ASSERT_TRUE(server.Start());
  HttpCloud cloud(server.url(), data.path, FastRetry());
  std::atomic<int> done{0};
  // Both start empty, so it is the count of two that proves the refused call's completion ran at
  // all.
  std::optional<Json> time, bad;
  cloud.CallFunction("getTimestamp", {}, [&](std::optional<Json> r) { time = r, ++done; });
  // The dots and the slash would turn the path into another address on the server; the name is
  // refused and the completion gets no value.
  cloud.CallFunction("../config", {}, [&](std::optional<Json> r) { bad = r, ++done; });
  ASSERT_TRUE(WaitFor([&] { return done == 2; }));
  ASSERT_TRUE(time && time->contains("time"));
  const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(static_cast<double>((*time)["time"].get<long long>()), static_cast<double>(now), 5000.0);
  EXPECT_FALSE(bad.has_value());
}

TEST_F(HttpCloudTest, EventsRaisedOfflineArriveOnceInOrderWhenTheServerComesUp) {
  ASSERT_TRUE(server.Start());
  server.Stop();  // the port is known, nothing listens on it
  HttpCloud cloud(server.url(), data.path, FastRetry());
  cloud.LogEvent("StartLevel", {{"level", "1"}});
  cloud.LogEvent("LevelFinished", {{"level", "1"}});
  cloud.LogEvent("RetryLevel", {{"from", "LevelCompletedPanel"}, {"level", "1"}});
  cloud.LogEvent("bad name!", {});  // never queued
  // Three of the four are queued. The numbers 1 to 3 below show that the refused event did not use
  // one up.
  ASSERT_TRUE(WaitFor([&] { return cloud.queuedEvents() == 3; }));
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(WaitFor([&] { return cloud.queuedEvents() == 0; }));
  EXPECT_EQ(server.Seqs(), (std::vector<long long>{1, 2, 3}));
  EXPECT_EQ(server.Names(), (std::vector<std::string>{"StartLevel", "LevelFinished", "RetryLevel"}));
  std::lock_guard lock(server.mutex);
  EXPECT_EQ(DumpJson(server.events[2].params), R"({"from":"LevelCompletedPanel","level":"1"})");
  EXPECT_EQ(server.duplicates, 0);
}

// Quitting waits for a server that answers, never for one that is away.
TEST_F(HttpCloudTest, AFlushWaitsForAReachableServerButNotForAnAbsentOne) {
  ASSERT_TRUE(server.Start());
  {
    HttpCloud cloud(server.url(), data.path, FastRetry());
    cloud.LogEvent("StartLevel", {{"level", "1"}});
    // Flush returns after the delivery, so the next line can check the server without polling.
    cloud.Flush(5000ms);
    EXPECT_EQ(server.Names(), (std::vector<std::string>{"StartLevel"}));
  }
  server.Stop();
  // The block above has ended the first cloud, so two clients never work on the same queue file at
  // once.
  HttpCloud cloud(server.url(), data.path, FastRetry());
  cloud.LogEvent("RetryLevel", {{"level", "1"}});
  // The event must be in the queue before the flush; otherwise the flush could return early just
  // because it found nothing to send.
  ASSERT_TRUE(WaitFor([&] { return cloud.queuedEvents() == 1; }));
  const auto start = std::chrono::steady_clock::now();
  cloud.Flush(5000ms);
  // Well below the 5000 ms allowed: the flush gives up on an absent server instead of using its
  // whole time. The event stays queued for a later start.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2000ms);
  EXPECT_EQ(cloud.queuedEvents(), 1u);
}

// The child raises events with no server, waits until they are on disk, and dies
// by SIGKILL; a new start delivers them.
TEST_F(HttpCloudTest, EventsWrittenBeforeAKillAreSentOnceAfterTheRestart) {
  ASSERT_TRUE(server.Start());
  // Stopped before the fork, because a child gets only the thread that called fork; a lock held by
  // a server thread would stay locked in it for ever.
  server.Stop();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LogSettings::SetEchoToStderr(false);
    HttpCloud cloud(server.url(), data.path, FastRetry());
    for (int i = 1; i <= 5; ++i) cloud.LogEvent("StartLevel", {{"level", std::to_string(i)}});
    WaitFor([&] { return cloud.queuedEvents() == 5; });
    std::this_thread::sleep_for(50ms);
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Makes sure the child died by the signal and did not exit normally, which would have run
  // destructors and tested an orderly end instead.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  ASSERT_TRUE(server.Start());
  HttpCloud cloud(server.url(), data.path, FastRetry());
  ASSERT_TRUE(WaitFor([&] { return cloud.queuedEvents() == 0; }));
  // The sixth event gets number 6, so the numbering goes on from the file and does not start again
  // at 1.
  cloud.LogEvent("StartLevel", {{"level", "6"}});
  ASSERT_TRUE(WaitFor([&] { return server.Seqs().size() == 6; }));
  EXPECT_EQ(server.Seqs(), (std::vector<long long>{1, 2, 3, 4, 5, 6}));
}

// The server stores a batch and the client is killed before the answer: the batch
// goes again after the restart and the server keeps one copy.
TEST_F(HttpCloudTest, ABatchSentAgainAfterAKillIsStoredOnce) {
  // Longer than the 1000 ms that FastRetry allows for a request, so the child times out before it
  // hears that its batch was stored, even if the kill comes late.
  server.answerDelayMs = 1500;
  ASSERT_TRUE(server.Start());
  server.Stop();  // no server threads while forking; the client retries until it is back
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LogSettings::SetEchoToStderr(false);
    HttpCloud cloud(server.url(), data.path, FastRetry());
    for (int i = 1; i <= 3; ++i) cloud.LogEvent("UseHint", {{"level", std::to_string(i)}});
    while (true) std::this_thread::sleep_for(1s);
  }
  ASSERT_TRUE(server.Start());
  // Killed once all three are on disk and the server has stored a batch, before its answer comes.
  const auto queueFile = data.path / HttpCloud::kQueueFile;
  // A nextSeq of 4 in the file means that numbers 1 to 3 have been given out and saved. A stored
  // number on the server means that at least one batch arrived.
  const bool stored = WaitFor([&] {
    std::ifstream in(queueFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str().find("\"nextSeq\":4") != std::string::npos && !server.Seqs().empty();
  });
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Checked only after the child is killed and reaped, so a failure here does not leave it
  // running.
  ASSERT_TRUE(stored);
  server.answerDelayMs = 0;
  HttpCloud cloud(server.url(), data.path, FastRetry());
  ASSERT_TRUE(WaitFor([&] { return cloud.queuedEvents() == 0; }));
  EXPECT_EQ(server.Seqs(), (std::vector<long long>{1, 2, 3}));
  std::lock_guard lock(server.mutex);
  // How many repeats there are depends on how the child's events fell into batches and how often
  // it tried, so only a lower bound holds.
  EXPECT_GE(server.duplicates, 1);
}

TEST_F(HttpCloudTest, AnEventTheServerRefusesIsDroppedAloneWithALogLine) {
  server.refusedName = "Poison";
  ASSERT_TRUE(server.Start());
  server.Stop();
  HttpCloud cloud(server.url(), data.path, FastRetry());
  for (const char* name : {"A", "B", "Poison", "C", "D"}) cloud.LogEvent(name, {});
  // All five wait in the queue before the server comes up, so the refused event has neighbours on
  // both sides that must keep their order.
  ASSERT_TRUE(WaitFor([&] { return cloud.queuedEvents() == 5; }));
  LogCapture log;
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(WaitFor([&] { return cloud.queuedEvents() == 0; }));
  cloud.Flush(1000ms);
  EXPECT_EQ(server.Names(), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(log.Count("[HttpCloud][SendEvents] Server refused event Poison (400): dropped"), 1);
}

TEST_F(HttpCloudTest, CrashReportsGoAtTheNextStartAndStayWhenTheServerIsDown) {
  const auto reports = data.path / "reports";
  std::filesystem::create_directories(reports);
  // The report's id is the file name without its extension, here crash-100.
  std::ofstream(reports / "crash-100.txt") << "Signal: SIGSEGV\nBreadcrumbs:\n[GameManager] win\n";
  CrashReporter::Install(reports);
  ASSERT_TRUE(server.Start());
  server.Stop();
  {
    HttpCloud cloud(server.url(), data.path, FastRetry());
    // With the server down the attempt fails and the file must stay, since it is the only copy.
    // The second cloud then sends it, and the file goes once the server has accepted it.
    cloud.SendPendingCrashReports();
    cloud.Flush(3000ms);
  }
  EXPECT_TRUE(std::filesystem::exists(reports / "crash-100.txt"));
  ASSERT_TRUE(server.Start());
  {
    HttpCloud cloud(server.url(), data.path, FastRetry());
    cloud.SendPendingCrashReports();
    cloud.Flush(3000ms);
  }
  CrashReporter::Uninstall();
  EXPECT_FALSE(std::filesystem::exists(reports / "crash-100.txt"));
  std::lock_guard lock(server.mutex);
  ASSERT_EQ(server.crashReports.size(), 1u);
  EXPECT_EQ(server.crashReports[0]["id"], "crash-100");
  EXPECT_NE(server.crashReports[0]["text"].get<std::string>().find("[GameManager] win"), std::string::npos);
}

TEST_F(HttpCloudTest, ASilentServerTimesOutAndNeverHoldsTheCaller) {
  server.answerDelayMs = 1200;
  ASSERT_TRUE(server.Start());
  HttpCloudOptions o = FastRetry();
  // A quarter of the server's 1200 ms delay, so the fetch must end by its own deadline.
  o.http.totalTimeout = 300ms;
  HttpCloud cloud(server.url(), data.path, o);
  std::atomic<int> done{0};
  // Starts as Succeeded, so the Failed expected below can only have come from the completion.
  std::atomic<FetchStatus> status{FetchStatus::Succeeded};
  const auto start = std::chrono::steady_clock::now();
  cloud.FetchRemoteConfig(0s, [&](FetchStatus s) { status = s, ++done; });
  cloud.LogEvent("StartLevel", {{"level", "1"}});
  // Both calls only hand their work over; waiting for the network would take at least the 300 ms
  // timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 50ms);
  ASSERT_TRUE(WaitFor([&] { return done == 1; }, 2500ms));
  EXPECT_EQ(status.load(), FetchStatus::Failed);
  server.answerDelayMs = 0;
}

// A configuration answer that trickles in for ever: the server's time still comes at
// once, and the backend's end cancels the fetch instead of waiting for it.
TEST_F(HttpCloudTest, AHungConfigurationFetchHoldsNeitherTheTimestampNorTheEnd) {
  testing::LoopbackHttpServer slow([](const testing::LoopbackRequest& r, testing::LoopbackConnection& c) {
    if (r.target == "/v1/config") {
      // One byte a second towards 1000 announced keeps the fetch busy until its deadline or a
      // cancel.
      c.Write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
      while (c.Write("{") && c.Pause(1000ms)) {
      }
      return;
    }
    c.Json(R"({"data":{"time":1798934400000}})");
  });
  ASSERT_TRUE(slow.Start());
  // Held by pointer so that the test can time the destruction. The flags its callbacks write to
  // are declared later and would be destroyed first, so the reset below ends the cloud while they
  // still exist.
  auto cloud = std::make_unique<HttpCloud>(slow.url(), data.path);  // the real 5 s deadline
  std::atomic<bool> fetched{false};
  cloud->FetchRemoteConfig(0s, [&](FetchStatus) { fetched = true; });
  // The fetch must be in flight before the function is called, or the test would not show that the
  // two run side by side.
  ASSERT_TRUE(WaitFor([&] { return slow.requests() == 1; }));
  std::optional<Json> time;
  std::atomic<bool> answered{false};
  const auto start = std::chrono::steady_clock::now();
  cloud->CallFunction("getTimestamp", {}, [&](std::optional<Json> r) { time = r, answered = true; });
  ASSERT_TRUE(WaitFor([&] { return answered.load(); }, 4000ms));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
  EXPECT_FALSE(fetched);
  ASSERT_TRUE(time);
  EXPECT_EQ((*time)["time"], 1798934400000);

  const auto flushStart = std::chrono::steady_clock::now();
  // The flush is bounded by its own argument, although the fetch is still hanging.
  cloud->Flush(300ms);
  EXPECT_LT(std::chrono::steady_clock::now() - flushStart, 800ms);
  const auto endStart = std::chrono::steady_clock::now();
  cloud.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - endStart, 500ms);
  // Read straight after the reset without polling: the destructor must not return before the
  // pending completion has run.
  EXPECT_TRUE(fetched);  // its completion ran, as a failure
}

}  // namespace
}  // namespace quorvel
