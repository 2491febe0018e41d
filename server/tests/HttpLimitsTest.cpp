// The bounds of the HTTP layer, against the real program: slow and idle clients,
// deadlines, header limits, Range, pipelining, chunked bodies with trailers.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "EventStore.h"
#include "support/RawSocket.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using test::RawSocket;
using test::ServerProcess;
using test::TempDir;
using test::WriteFile;

std::string Hex(size_t n) {
  char text[20];
  std::snprintf(text, sizeof text, "%zx", n);
  return text;
}

// Of today: the server's upkeep removes the days before the kept ones.
const std::string oneEvent =
    R"({"installId":"install-1","events":[{"seq":1,"name":"StartLevel","time":)" +
    std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count()) +
    "}]}";

class HttpLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteFile(config_, R"({"androidDeveloperName":"Quorvel Games"})"); }

  std::unique_ptr<ServerProcess> Start(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--db", dir_.File("events.db"), "--config", config_, "--rate-limit", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    auto server = std::make_unique<ServerProcess>(args, dir_.File("server.log"));
    EXPECT_NE(server->port(), 0) << server->Log();
    return server;
  }

  // A health check from a client of its own, with a bound on the whole exchange.
  static bool Healthy(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(3s);
    client.set_read_timeout(3s);
    const auto res = client.Get("/v1/health");
    return res && res->status == 200;
  }

  TempDir dir_;
  std::string config_ = dir_.File("remote.json");
};

// A thread a connection held one connection a worker: this many slow clients used
// to leave everyone else unanswered.
TEST_F(HttpLimitsTest, SlowClientsLeaveTheOthersServed) {
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &limit);
  for (const int slow : {16, 1000}) {
    if (static_cast<rlim_t>(slow) + 64 > limit.rlim_cur) {
      ADD_FAILURE() << "the open-file limit " << limit.rlim_cur << " is too low for " << slow << " connections";
      continue;
    }
    auto server = Start();
    std::vector<std::unique_ptr<RawSocket>> clients;
    for (int i = 0; i < slow; ++i) {
      clients.push_back(std::make_unique<RawSocket>(server->port()));
      ASSERT_TRUE(clients.back()->connected()) << slow << ": connection " << i;
      // Half of them idle, half inside a header that never ends.
      if (i % 2) clients.back()->Send("GET /v1/health HTTP/1.1\r\nHost: x\r\nX-Slow: ");
    }
    for (int round = 0; round < 3; ++round) {
      for (size_t i = 1; i < clients.size(); i += 2) clients[i]->Send("a");
      EXPECT_TRUE(Healthy(server->port())) << slow << " slow clients, round " << round;
      std::this_thread::sleep_for(300ms);
    }
  }
}

TEST_F(HttpLimitsTest, DeadlinesCoverTheWholeHeaderBodyAndIdleTime) {
  auto server = Start({"--header-timeout", "1", "--body-timeout", "1", "--idle-timeout", "1"});
  struct Trickle {
    const char* what;
    std::string opening;
  } trickles[] = {
      {"header", "GET /v1/health HTTP/1.1\r\nHost: x\r\nX-Slow: "},
      {"body", "POST /v1/events HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n{"},
  };
  for (const Trickle& t : trickles) {
    RawSocket socket(server->port());
    ASSERT_TRUE(socket.Send(t.opening)) << t.what;
    // A byte every 200 ms: no read ever waits long, but the whole takes too long.
    std::string answer;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 25 && answer.empty(); ++i) {
      socket.Send("a");
      answer = socket.ReadAll(200ms);
    }
    answer += socket.ReadAll(1s);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(answer.rfind("HTTP/1.1 408", 0), 0u) << t.what << ": " << answer;
    EXPECT_NE(answer.find(R"({"error":"request timeout"})"), std::string::npos) << t.what;
    EXPECT_TRUE(socket.peerClosed()) << t.what;
    EXPECT_LT(took, 4s) << t.what;
  }
  // Kept alive after an answer, then left idle: closed.
  RawSocket socket(server->port());
  socket.Send("GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(socket.ReadResponse(2s).rfind("HTTP/1.1 200", 0), 0u);
  EXPECT_EQ(socket.ReadAll(4s), "");
  EXPECT_TRUE(socket.peerClosed());
  EXPECT_TRUE(Healthy(server->port()));
}

TEST_F(HttpLimitsTest, HeaderCountAndSizeAreBounded) {
  auto server = Start();
  const auto headers = [](int count, size_t valueBytes) {
    std::string text = "GET /v1/health HTTP/1.1\r\nHost: x\r\n";
    for (int i = 1; i < count; ++i) text += "X-" + std::to_string(i) + ": " + std::string(valueBytes, 'v') + "\r\n";
    return text + "\r\n";
  };
  struct Case {
    const char* what;
    std::string request;
    const char* status;
  } cases[] = {
      {"100 headers", headers(100, 1), "HTTP/1.1 200"},
      {"101 headers", headers(101, 1), "HTTP/1.1 431"},
      {"10,000 headers", headers(10000, 1), "HTTP/1.1 431"},
      {"under 16 KiB", headers(2, 15 * 1024), "HTTP/1.1 200"},
      {"over 16 KiB", headers(2, 17 * 1024), "HTTP/1.1 431"},
  };
  for (const Case& c : cases) {
    RawSocket socket(server->port());
    socket.Send(c.request);
    const std::string answer = socket.ReadResponse(3s);
    EXPECT_EQ(answer.rfind(c.status, 0), 0u) << c.what << ": " << answer.substr(0, 120);
  }
  // The same limit holds for the trailer of a chunked body.
  std::string trailer;
  for (int i = 0; i < 200; ++i) trailer += "T-" + std::to_string(i) + ": t\r\n";
  RawSocket socket(server->port());
  socket.Send("POST /v1/events HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" +
              Hex(oneEvent.size()) + "\r\n" + oneEvent + "\r\n0\r\n" + trailer + "\r\n");
  EXPECT_EQ(socket.ReadResponse(3s).rfind("HTTP/1.1 431", 0), 0u);
  EXPECT_TRUE(Healthy(server->port()));
}

TEST_F(HttpLimitsTest, RangeIsIgnoredAndTheWholeAnswerSentOnce) {
  auto server = Start();
  httplib::Client client("127.0.0.1", server->port());
  const auto whole = client.Get("/v1/config");
  ASSERT_TRUE(whole);
  std::string ranges = "bytes=0-0";
  while (ranges.size() < 15 * 1024) ranges += ",0-" + std::to_string(ranges.size() % 50);
  for (const std::string& range : {std::string("bytes=0-3"), ranges}) {
    RawSocket socket(server->port());
    socket.Send("GET /v1/config HTTP/1.1\r\nHost: x\r\nRange: " + range + "\r\nConnection: close\r\n\r\n");
    const std::string answer = socket.ReadAll(3s);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer.substr(0, 80);
    EXPECT_EQ(answer.find("Content-Range"), std::string::npos);
    EXPECT_EQ(answer.substr(answer.find("\r\n\r\n") + 4), whole->body);
  }
}

TEST_F(HttpLimitsTest, PipelinedRequestsAreAnsweredInOrder) {
  auto server = Start();
  const std::string post = "POST /v1/events HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(oneEvent.size()) +
                           "\r\n\r\n" + oneEvent;
  RawSocket socket(server->port());
  // Storage answers come from another thread and still keep their place.
  socket.Send("GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n" + post + "GET /v1/nowhere HTTP/1.1\r\nHost: x\r\n\r\n" + post +
              "HEAD /v1/health HTTP/1.1\r\nHost: x\r\n\r\nGET /v1/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  const std::string answers = socket.ReadAll(5s);
  const std::vector<std::string> expected = {"{\"status\":\"ok\"}", "{\"accepted\":1,\"duplicates\":0}",
                                             "{\"error\":\"not found\"}", "{\"accepted\":0,\"duplicates\":1}", "",
                                             "{\"status\":\"ok\"}"};
  size_t at = 0;
  for (const std::string& body : expected) {
    ASSERT_EQ(answers.compare(at, 9, "HTTP/1.1 "), 0) << "answer " << body << " at " << at << ": " << answers;
    const size_t end = answers.find("\r\n\r\n", at);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(answers.compare(end + 4, body.size(), body), 0) << answers.substr(at, 200);
    // The HEAD answer says the length of the body it leaves out.
    at = end + 4 + (body.empty() ? 0 : body.size());
  }
  EXPECT_EQ(at, answers.size()) << answers.substr(at);
}

TEST_F(HttpLimitsTest, ChunkedBodiesWithTrailersAndExpectContinueAreRead) {
  auto server = Start();
  const std::string half = oneEvent.substr(0, 20);
  const std::string rest = oneEvent.substr(20);
  RawSocket socket(server->port());
  socket.Send("POST /v1/events HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" +
              Hex(half.size()) + ";ext=1\r\n" + half + "\r\n" + Hex(rest.size()) +
              "\r\n" + rest + "\r\n0\r\nX-Checksum: 1234\r\nX-Other: 5\r\n\r\n");
  std::string answer = socket.ReadResponse(3s);
  EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
  EXPECT_NE(answer.find(R"({"accepted":1,"duplicates":0})"), std::string::npos) << answer;

  // curl asks before sending a larger body: the server says go on first.
  socket.Send("POST /v1/events HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: " +
              std::to_string(oneEvent.size()) + "\r\n\r\n");
  EXPECT_EQ(socket.ReadResponse(2s), "HTTP/1.1 100 Continue\r\n\r\n");
  socket.Send(oneEvent);
  answer = socket.ReadResponse(3s);
  EXPECT_NE(answer.find(R"({"accepted":0,"duplicates":1})"), std::string::npos) << answer;
}

}  // namespace
}  // namespace quorvel
