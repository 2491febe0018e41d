// The internet deployment on one machine: the shipped nginx configuration with a
// certificate made for the test, two quorvel-server processes behind it and one
// PostgreSQL they share; everything over loopback.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>

#include "EventStore.h"
#include "support/ChildProcess.h"
#include "support/NginxInstance.h"
#include "support/PostgresInstance.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using test::NginxInstance;
using test::PostgresInstance;
using test::ServerProcess;
using test::TempDir;

// nginx reaches the servers from this address, the only one they trust; the test's
// clients come from 127.0.0.1 and others, like players on the internet.
const char* const proxyAddress = "127.0.0.2";

std::string Replace(std::string text, const std::string& pattern, const std::string& with) {
  const std::string before = text;
  text = std::regex_replace(text, std::regex(pattern), with);
  EXPECT_NE(text, before) << "the shipped configuration has no " << pattern;
  return text;
}

// The shipped file with this machine's ports, the test's certificate and the proxy's address.
std::string SiteFor(const NginxInstance& nginx, int backendA, int backendB) {
  std::string site = test::ReadFile(QUORVEL_SOURCE_DIR "/server/deploy/nginx/quorvel-server.conf");
  site = Replace(site, R"(listen 443 ssl)", "listen 127.0.0.1:" + std::to_string(nginx.tlsPort()) + " ssl");
  site = Replace(site, R"(listen 80;)", "listen 127.0.0.1:" + std::to_string(nginx.plainPort()) + ";");
  site = Replace(site, R"( *listen \[::\]:[0-9]+[^;]*;\n)", "");
  site = Replace(site, R"(ssl_certificate [^;]*;)", "ssl_certificate " + nginx.certificate() + ";");
  site = Replace(site, R"(ssl_certificate_key [^;]*;)", "ssl_certificate_key " + nginx.key() + ";");
  site = Replace(site, R"(server 127\.0\.0\.1:8765)", "server 127.0.0.1:" + std::to_string(backendA));
  site = Replace(site, R"(server 127\.0\.0\.1:8766)", "server 127.0.0.1:" + std::to_string(backendB));
  return Replace(site, R"((proxy_pass [^;]*;))", std::string("$1\n        proxy_bind ") + proxyAddress + ";");
}

// A client of the proxy that checks its certificate, connecting from a given address.
std::unique_ptr<httplib::SSLClient> ClientFrom(const std::string& source, const NginxInstance& nginx, bool verify = true) {
  auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", nginx.tlsPort());
  if (verify) client->set_ca_cert_path(nginx.certificate().c_str());
  client->enable_server_certificate_verification(true);
  client->set_connection_timeout(5s);
  client->set_read_timeout(5s);
  client->set_socket_options([source](int fd) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &addr.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  });
  return client;
}

std::string Events(const std::string& install, int seq) {
  // Of today: the servers' upkeep removes the days before the kept ones.
  const int64_t now =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return json{{"installId", install}, {"events", {{{"seq", seq}, {"name", "StartLevel"}, {"time", now}}}}}.dump();
}

class ProxyEndToEndTest : public ::testing::Test {
 protected:
  // PostgreSQL, two servers with the given rate limit, and nginx in front of them.
  void StartDeployment(const std::string& rateLimit) {
    std::string error;
    pg_ = PostgresInstance::Start(error);
    ASSERT_NE(pg_, nullptr) << error;
    uri_ = pg_->UriForFreshSchema(error);
    ASSERT_FALSE(uri_.empty()) << error;
    test::WriteFile(dir_.File("remote.json"), R"({"androidDeveloperName":"Quorvel Games"})");
    for (int i = 0; i < 2; ++i) {
      servers_.push_back(std::make_unique<ServerProcess>(
          std::vector<std::string>{"--db", uri_, "--config", dir_.File("remote.json"), "--trusted-proxy", proxyAddress,
                                   "--rate-limit", rateLimit},
          dir_.File("server-" + std::to_string(i) + ".log")));
      ASSERT_NE(servers_.back()->port(), 0) << servers_.back()->Log();
    }
    nginx_ = NginxInstance::Start(
        [this](const NginxInstance& nginx) { return SiteFor(nginx, servers_[0]->port(), servers_[1]->port()); }, error);
    ASSERT_NE(nginx_, nullptr) << error;
  }

  TempDir dir_;
  std::unique_ptr<PostgresInstance> pg_;
  std::string uri_;
  std::vector<std::unique_ptr<ServerProcess>> servers_;
  std::unique_ptr<NginxInstance> nginx_;
};

TEST_F(ProxyEndToEndTest, TlsThroughNginxToTwoServersSharingOneDatabase) {
  ASSERT_NO_FATAL_FAILURE(StartDeployment("2:4"));
  auto client = ClientFrom("127.0.0.1", *nginx_);
  auto res = client->Get("/v1/health");
  ASSERT_TRUE(res) << httplib::to_string(res.error()) << nginx_->ErrorLog();
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, R"({"status":"ok"})");
  // Without the test's certificate as its CA, a checking client refuses the proxy.
  EXPECT_FALSE(ClientFrom("127.0.0.1", *nginx_, false)->Get("/v1/health"));

  // One client floods, claiming to be someone else each time: the servers count it by
  // the address nginx saw, not by what it claims.
  int accepted = 0;
  int limited = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 1; i <= 30; ++i) {
    res = client->Post("/v1/events", {{"X-Forwarded-For", "198.51.100." + std::to_string(i)}}, Events("install-flood", i),
                       "application/json");
    ASSERT_TRUE(res) << i;
    if (res->status == 200) {
      ++accepted;
    } else {
      EXPECT_EQ(res->status, 429) << res->body;
      ++limited;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(limited, 0);
  // Each server has a bucket of 4 for the client: more than one bucket's worth means both served it.
  EXPECT_GT(accepted, 4 + static_cast<int>(2 * seconds) + 1) << "only one server took the requests";
  EXPECT_LE(accepted, 2 * (4 + static_cast<int>(2 * seconds) + 1));
  // Another player is not held back by the flood, though both come through the same proxy.
  res = ClientFrom("127.0.0.3", *nginx_)->Post("/v1/events", Events("install-other", 1), "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200) << res->body;

  // A server stopped: the other one takes the requests, into the same database.
  servers_[0]->Signal(SIGTERM);
  EXPECT_EQ(servers_[0]->Wait(10s), 0) << servers_[0]->Log();
  for (int i = 2; i <= 4; ++i) {
    res = ClientFrom("127.0.0.4", *nginx_)->Post("/v1/events", Events("install-other", i), "application/json");
    ASSERT_TRUE(res) << i;
    EXPECT_EQ(res->status, 200) << i << ": " << res->body;
  }
  std::string error;
  const auto store = EventStore::Open(uri_, EventStore::OpenMode::ExistingOnly, error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->EventsOf("install-flood")->size(), static_cast<size_t>(accepted));
  EXPECT_EQ(store->EventsOf("install-other")->size(), 4u);
}

#ifdef QUORVEL_EXE
// The game against the deployment: https with the test's certificate checked, the
// remote values applied and a level's events kept in the shared database.
TEST_F(ProxyEndToEndTest, TheGamePlaysALevelThroughTheProxy) {
  ASSERT_NO_FATAL_FAILURE(StartDeployment("200:400"));
  const std::string backend = "https://127.0.0.1:" + std::to_string(nginx_->tlsPort());
  const std::string data = dir_.File("game");
  const std::string dump = dir_.File("game.json");
  test::WriteFile(dir_.File("game.txt"),
                  "wait-until game.remoteSettings.isRemoteConfigSync true 20\n"
                  "wait 1\ntap MainView/LevelMap/Viewport/Content/Level1\nwait 4\n"
                  "wait-until cloud.pendingEvents 0 20\ndump " + dump + "\n");
  {
    testing::ChildProcess game({QUORVEL_EXE, "--headless", "--seed", "7", "--script", dir_.File("game.txt"),
                                "--data-dir", data, "--backend", backend, "--ca-file", nginx_->certificate()},
                               dir_.File("game.log"));
    ASSERT_EQ(game.Wait(120s), 0) << testing::ReadAll(dir_.File("game.log")) << nginx_->ErrorLog();
  }
  const auto state = json::parse(test::ReadFile(dump), nullptr, false);
  ASSERT_TRUE(state.is_object()) << test::ReadFile(dir_.File("game.log"));
  EXPECT_EQ(state["game"]["remoteSettings"]["isRemoteConfigSync"], true);
  EXPECT_EQ(state["game"]["remoteSettings"]["androidDeveloperName"], "Quorvel Games");
  const std::string installId = test::ReadFile(data + "/install-id").substr(0, 32);
  std::string error;
  const auto store = EventStore::Open(uri_, EventStore::OpenMode::ExistingOnly, error);
  ASSERT_NE(store, nullptr) << error;
  const auto events = store->EventsOf(installId);
  ASSERT_TRUE(events.has_value());
  const bool started = std::any_of(events->begin(), events->end(), [](const AnalyticsEvent& e) {
    return e.name == "StartLevel" && e.params == EventParams{{"level", "1"}};
  });
  EXPECT_TRUE(started) << "the level's start is not in the database; the game said:\n"
                       << test::ReadFile(dir_.File("game.log"));
  // The game refuses a server whose certificate it cannot check.
  test::WriteFile(dir_.File("plain.txt"), "wait 2\ndump " + dir_.File("plain.json") + "\n");
  testing::ChildProcess unchecked({QUORVEL_EXE, "--headless", "--seed", "7", "--script", dir_.File("plain.txt"),
                                   "--data-dir", dir_.File("game-2"), "--backend", backend},
                                  dir_.File("game-2.log"));
  EXPECT_EQ(unchecked.Wait(120s), 0);
  const auto plain = json::parse(test::ReadFile(dir_.File("plain.json")), nullptr, false);
  ASSERT_TRUE(plain.is_object());
  EXPECT_EQ(plain["game"]["remoteSettings"]["isRemoteConfigSync"], false);
}
#endif

}  // namespace
}  // namespace quorvel
