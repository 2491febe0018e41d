// The game's HTTP client against servers that misbehave on loopback: none can hold
// a request past its deadline, none can make it read more than its cap, a cancel
// ends what is in flight at once, the user's proxy is used, and HTTPS checks the
// certificate against the given CA file.
#include "platform/cloud/HttpClient.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <regex>

#include "platform/base/Log.h"
#include "platform/cloud/CloudTestSupport.h"
#include "support/ChildProcess.h"
#include "support/LoopbackHttpServer.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackConnection;
using testing::LoopbackHttpServer;
using testing::LoopbackRequest;

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds Since(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

// Proxy variables of the machine running the tests would send loopback requests elsewhere.
struct NoProxyEnvironment {
  NoProxyEnvironment() {
    // HTTP_PROXY in capitals needs no entry, because libcurl takes the proxy for plain HTTP only
    // from the lower-case name. The variables stay unset for the rest of the process.
    for (const char* v : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
      ::unsetenv(v);
  }
};

// Short limits keep the misbehaving-server tests quick; their time bounds are worked out from
// these 800 ms.
HttpClientOptions Quick() {
  HttpClientOptions o;
  o.connectTimeout = 500ms;
  o.totalTimeout = 800ms;
  return o;
}

// A byte arrives every 100 ms, so the connection is never idle for long and only a limit on the
// total time ends it. Within 800 ms about eight bytes pass, not even the whole status line.
void Trickle(LoopbackConnection& c) {
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n";
  for (char ch : head + std::string(100000, 'x'))
    if (!c.Write(std::string(1, ch)) || !c.Pause(100ms)) return;
}

// Chunk sizes are hexadecimal: 4000 announces 0x4000, or 16384, bytes. The closing chunk of size
// zero never comes, so the loop runs until the client hangs up. Sixty-four chunks make exactly
// 1048576 bytes, and the next one crosses the cap.
void EndlessChunks(LoopbackConnection& c) {
  if (!c.Write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
  const std::string chunk = "4000\r\n" + std::string(0x4000, '{') + "\r\n";
  while (c.Write(chunk)) {
  }
}

// 100 MB announced and sent as fast as the client takes it.
void Huge(LoopbackConnection& c, bool announce) {
  // This is 104857600 bytes, a hundred times the cap. Without the announced length the client
  // can't refuse from the headers and has to count what it receives.
  const size_t total = 100u << 20;
  if (!c.Write(std::string("HTTP/1.1 200 OK\r\nConnection: close\r\n") +
               (announce ? "Content-Length: " + std::to_string(total) + "\r\n" : "") + "\r\n"))
    return;
  const std::string block(1 << 16, ' ');
  for (size_t sent = 0; sent < total && c.Write(block); sent += block.size()) {
  }
}

// The blank line that ends the headers never comes. Each line is a little over 1000 bytes, so
// libcurl's own limit is reached after about three hundred of them.
void EndlessHeaders(LoopbackConnection& c) {
  if (!c.Write("HTTP/1.1 200 OK\r\n")) return;
  for (int i = 0; c.Write("X-Filler-" + std::to_string(i) + ": " + std::string(1000, 'h') + "\r\n"); ++i) {
  }
}

// Each case gets a fresh server and client. The tooLarge flag marks the cases that must end at the
// client's own cap, with exactly one log line; the others must end without that line, through the
// deadline or an error from libcurl.
TEST(HttpClient, NoServerHoldsARequestPastItsDeadlineOrMakesItReadPastItsCap) {
  NoProxyEnvironment noProxy;
  struct Case {
    const char* what;
    void (*serve)(LoopbackConnection&);
    bool tooLarge;
  };
  const Case cases[] = {
      {"one byte at a time", Trickle, false},
      {"an endless chunked answer", EndlessChunks, true},
      {"100 MB with its length", [](LoopbackConnection& c) { Huge(c, true); }, true},
      {"100 MB until the connection closes", [](LoopbackConnection& c) { Huge(c, false); }, true},
      // libcurl has a header cap of its own (300 KiB).
      {"headers without end", EndlessHeaders, false},
      {"nothing at all", [](LoopbackConnection& c) { c.Pause(10s); }, false},
  };
  for (const Case& c : cases) {
    LoopbackHttpServer server([&](const LoopbackRequest&, LoopbackConnection& conn) { c.serve(conn); });
    ASSERT_TRUE(server.Start());
    HttpClient client(server.url(), Quick());
    LogCapture log;
    const auto start = Clock::now();
    const HttpReply reply = client.Get("/v1/config");
    const auto took = Since(start);
    // Status 0 means that no whole answer came. The body must be empty even though some bytes
    // arrived, so a caller can't take a cut-off answer for a complete one.
    EXPECT_EQ(reply.status, 0) << c.what;
    EXPECT_TRUE(reply.body.empty()) << c.what;
    EXPECT_FALSE(reply.error.empty()) << c.what;
    // The deadline and some room for a loaded machine, never the server's pace.
    EXPECT_LT(took, 800ms + 700ms) << c.what;
    EXPECT_EQ(log.Count("[HttpClient][Perform] GET /v1/config: answer larger than 1048576 bytes refused"),
              c.tooLarge ? 1 : 0)
        << c.what << ": " << reply.error;
  }
}

TEST(HttpClient, AnswersUpToTheCapAreRead) {
  NoProxyEnvironment noProxy;
  // An empty body is a valid answer, not a failure, and the largest size stays 200 bytes under the
  // cap.
  for (const size_t size : {size_t{0}, size_t{1000}, WireLimits::maxAnswerBytes - 200}) {
    LoopbackHttpServer server([&](const LoopbackRequest& r, LoopbackConnection& c) {
      // POST gets 201 to show that the client passes the server's status on as it is.
      c.Respond(r.method == "POST" ? 201 : 200, std::string(size, 'a') , {"ETag: \"v7\""});
    });
    ASSERT_TRUE(server.Start());
    HttpClient client(server.url(), Quick());
    const HttpReply get = client.Get("/v1/config");
    EXPECT_EQ(get.status, 200) << size << " " << get.error;
    EXPECT_EQ(get.body.size(), size);
    // The tag keeps its quotes, so it can go back in If-None-Match unchanged.
    EXPECT_EQ(get.etag, "\"v7\"");
    EXPECT_EQ(client.Post("/v1/events", "{}").status, 201);
  }
}

TEST(HttpClient, RequestHeadersAndBodyReachTheServer) {
  NoProxyEnvironment noProxy;
  LoopbackRequest seen;
  std::mutex m;
  LoopbackHttpServer server([&](const LoopbackRequest& r, LoopbackConnection& c) {
    {
      std::lock_guard lock(m);
      // Copied before the answer goes out, so once Get or Post returns, seen holds that very
      // request. The handler runs on another thread, hence the mutex.
      seen = r;
    }
    c.Respond(304, "");
  });
  ASSERT_TRUE(server.Start());
  // The base address ends in a slash here, yet the server must see /v1/config and not //v1/config.
  HttpClient client(server.url() + "/", Quick());
  EXPECT_EQ(client.Get("/v1/config", {"If-None-Match: \"v1\""}).status, 304);
  {
    std::lock_guard lock(m);
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.target, "/v1/config");
    EXPECT_EQ(seen.Header("if-none-match"), "\"v1\"");
  }
  client.Post("/v1/events", R"({"a":1})");
  std::lock_guard lock(m);
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.body, R"({"a":1})");
  EXPECT_EQ(seen.Header("content-type"), "application/json");
}

TEST(HttpClient, CancelEndsRequestsInFlightAtOnceAndRefusesNewOnes) {
  NoProxyEnvironment noProxy;
  LoopbackHttpServer server([](const LoopbackRequest&, LoopbackConnection& c) { Trickle(c); });
  ASSERT_TRUE(server.Start());
  HttpClientOptions slow;
  // With 30 s allowed, an end within 300 ms can only come from Cancel.
  slow.totalTimeout = 30s;
  HttpClient client(server.url(), slow);
  std::vector<std::thread> threads;
  std::atomic<int> ended{0};
  for (int i = 0; i < 3; ++i)
    threads.emplace_back([&] {
      const HttpReply r = client.Get("/v1/config");
      if (r.status == 0 && r.error == "cancelled") ++ended;
    });
  // Cancel waits until the server has all three requests; earlier, it might only refuse a request
  // that had not started.
  ASSERT_TRUE(testing::WaitFor([&] { return server.requests() == 3; }, 3000ms));
  const auto start = Clock::now();
  client.Cancel();
  for (std::thread& t : threads) t.join();
  EXPECT_LT(Since(start), 300ms);
  EXPECT_EQ(ended, 3);
  const auto again = Clock::now();
  // The cancel stays in force: a later request on the same client fails at once instead of going
  // out.
  EXPECT_EQ(client.Get("/v1/config").error, "cancelled");
  EXPECT_LT(Since(again), 50ms);
}

// A proxy from the environment, as curl and most tools take it: the request goes to
// the proxy with the whole address, and no_proxy exempts a host.
TEST(HttpClient, TheUsersProxySettingsAreFollowed) {
  NoProxyEnvironment noProxy;
  std::mutex m;
  std::string target;
  LoopbackHttpServer proxy([&](const LoopbackRequest& r, LoopbackConnection& c) {
    {
      std::lock_guard lock(m);
      target = r.target;
    }
    c.Json(R"({"via":"proxy"})");
  });
  ASSERT_TRUE(proxy.Start());
  ::setenv("http_proxy", proxy.url().c_str(), 1);
  // Names under .invalid never resolve, so a 200 can only have come through the proxy.
  HttpClient client("http://backend.quorvel.invalid:8080", Quick());
  const HttpReply r = client.Get("/v1/config");
  EXPECT_EQ(r.status, 200) << r.error;
  EXPECT_EQ(r.body, R"({"via":"proxy"})");
  {
    std::lock_guard lock(m);
    EXPECT_EQ(target, "http://backend.quorvel.invalid:8080/v1/config");
  }
  // http_proxy is still set here, so the direct answer shows that no_proxy exempts the host.
  LoopbackHttpServer direct([](const LoopbackRequest&, LoopbackConnection& c) { c.Json(R"({"via":"direct"})"); });
  ASSERT_TRUE(direct.Start());
  ::setenv("no_proxy", "127.0.0.1", 1);
  EXPECT_EQ(HttpClient(direct.url(), Quick()).Get("/v1/config").body, R"({"via":"direct"})");
  ::unsetenv("no_proxy");
  ::unsetenv("http_proxy");
}

// HTTPS against openssl's own test server with a certificate made here.
class HttpsTest : public ::testing::Test {
 protected:
  // Both certificates are self-signed, so each serves as its own CA file. The first is made out to
  // the address the tests connect to, the second to a different name. The -nodes option leaves the
  // keys unencrypted, so the server can start without asking for a password.
  void SetUp() override {
    for (const auto& [name, subject, san] : {std::tuple{"good", "/CN=127.0.0.1", "subjectAltName=IP:127.0.0.1"},
                                             std::tuple{"other", "/CN=other.example", "subjectAltName=DNS:other.example"}}) {
      testing::ChildProcess req({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                                 "-keyout", (dir.path / (std::string(name) + "-key.pem")).string(), "-out",
                                 (dir.path / (std::string(name) + ".pem")).string(), "-subj", subject, "-addext", san},
                                dir.path / "req.log");
      ASSERT_EQ(req.Wait(30s), 0) << req.output();
    }
  }
  // Serves with the named certificate; the base URL, or "".
  std::string Serve(const std::string& name) {
    // Port 0 lets the system choose a free port, and the number has to be read from the ACCEPT
    // line that openssl prints. The loop polls for it for about 5 s, 500 times 10 ms.
    server_ = std::make_unique<testing::ChildProcess>(
        std::vector<std::string>{"/usr/bin/openssl", "s_server", "-accept", "127.0.0.1:0", "-www", "-cert",
                                 (dir.path / (name + ".pem")).string(), "-key", (dir.path / (name + "-key.pem")).string()},
        dir.path / (name + "-server.log"));
    const std::regex accept(R"(ACCEPT 127\.0\.0\.1:([0-9]+))");
    for (int i = 0; i < 500; ++i) {
      std::smatch m;
      const std::string out = server_->output();
      if (std::regex_search(out, m, accept)) return "https://127.0.0.1:" + m[1].str();
      std::this_thread::sleep_for(10ms);
    }
    return "";
  }
  testing::TempFolder dir;
  NoProxyEnvironment noProxy;
  // Declared after dir and so destroyed before it: the server goes before the folder with its key
  // and log.
  std::unique_ptr<testing::ChildProcess> server_;
};

TEST_F(HttpsTest, TheCertificateIsCheckedAgainstTheCaFile) {
  const std::string url = Serve("good");
  ASSERT_FALSE(url.empty());
  HttpClientOptions trusting = Quick();
  // A TLS handshake with a separate process gets more time than the 800 ms of Quick, so a slow
  // machine does not look like a refusal.
  trusting.totalTimeout = 5s;
  trusting.caFile = (dir.path / "good.pem").string();
  const HttpReply ok = HttpClient(url, trusting).Get("/");
  EXPECT_EQ(ok.status, 200) << ok.error;
  // The system's store does not know the test's certificate.
  HttpClientOptions system = trusting;
  system.caFile = "";
  const HttpReply unknown = HttpClient(url, system).Get("/");
  EXPECT_EQ(unknown.status, 0);
  EXPECT_NE(unknown.error.find("certificate"), std::string::npos) << unknown.error;
  // Trusted, but made out to another name.
  HttpClientOptions other = trusting;
  // The server still presents good.pem; only the CA file changes. It holds a certificate that did
  // not sign the server's, so the connection is refused.
  other.caFile = (dir.path / "other.pem").string();
  EXPECT_EQ(HttpClient(url, other).Get("/").status, 0);
}

TEST_F(HttpsTest, ACertificateForAnotherNameIsRefusedEvenWhenTrusted) {
  const std::string url = Serve("other");
  ASSERT_FALSE(url.empty());
  HttpClientOptions o = Quick();
  o.totalTimeout = 5s;
  o.caFile = (dir.path / "other.pem").string();
  const HttpReply r = HttpClient(url, o).Get("/");
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());
}

}  // namespace
}  // namespace quorvel
