// The real quorvel-server program on a free loopback port, talked to over HTTP.
#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <thread>

#include "EventStore.h"
#include "daily/DailySignature.h"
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

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string EventsBody(const std::string& installId, int64_t firstSeq, int count) {
  json events = json::array();
  for (int i = 0; i < count; ++i) {
    // Of today: the server's upkeep removes the days before the kept ones.
    events.push_back({{"seq", firstSeq + i}, {"name", "StartLevel"}, {"time", NowMs() + i},
                      {"params", {{"level", std::to_string(i + 1)}}}});
  }
  return json{{"installId", installId}, {"events", events}}.dump();
}

class HttpServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(config_, R"({"androidDeveloperName":"Quorvel Games","limitOfSendingFlurryEvent":{"finishLevelMin":5,"finishLevelMax":10}})");
  }

  std::unique_ptr<ServerProcess> Start(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--db", db_, "--config", config_};
    args.insert(args.end(), extra.begin(), extra.end());
    auto server = std::make_unique<ServerProcess>(args, dir_.File("server.log"));
    EXPECT_NE(server->port(), 0) << server->Log();
    return server;
  }

  StoreTotals Totals() {
    std::string error;
    const auto store = EventStore::Open(db_, EventStore::OpenMode::ExistingOnly, error);
    EXPECT_NE(store, nullptr) << error;
    return store ? store->Totals().value_or(StoreTotals{-1, -1}) : StoreTotals{-1, -1};
  }

  TempDir dir_;
  std::string db_ = dir_.File("events.db");
  std::string config_ = dir_.File("remote.json");
};

TEST_F(HttpServiceTest, EndpointsOfTheContract) {
  auto server = Start();
  httplib::Client client("127.0.0.1", server->port());

  auto res = client.Get("/v1/health");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(json::parse(res->body), json::parse(R"({"status":"ok"})"));

  res = client.Get("/v1/config");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  const json config = json::parse(res->body);
  EXPECT_EQ(config["values"]["androidDeveloperName"], "Quorvel Games");
  EXPECT_EQ(json::parse(config["values"]["limitOfSendingFlurryEvent"].get<std::string>()),
            json::parse(R"({"finishLevelMin":5,"finishLevelMax":10})"));
  const std::string etag = res->get_header_value("ETag");
  EXPECT_EQ(etag, "\"" + config["version"].get<std::string>() + "\"");
  for (const std::string& match : {etag, "W/" + etag, "\"other\", " + etag}) {
    res = client.Get("/v1/config", {{"If-None-Match", match}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 304) << match;
    EXPECT_TRUE(res->body.empty());
  }
  res = client.Get("/v1/config", {{"If-None-Match", "\"other\""}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);

  const int64_t before = NowMs();
  res = client.Post("/v1/functions/getTimestamp", R"({"data":{}})", "application/json");
  const int64_t after = NowMs();
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  const json time = json::parse(res->body)["data"]["time"];
  ASSERT_TRUE(time.is_number_integer()) << res->body;
  EXPECT_GE(time.get<int64_t>(), before);
  EXPECT_LE(time.get<int64_t>(), after);

  res = client.Post("/v1/events", EventsBody("install-1", 1, 3), "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(json::parse(res->body), json::parse(R"({"accepted":3,"duplicates":0})"));
  res = client.Post("/v1/events", EventsBody("install-1", 2, 3), "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(json::parse(res->body), json::parse(R"({"accepted":1,"duplicates":2})"));

  const std::string crashes =
      R"({"installId":"install-1","reports":[{"id":"crash-1","time":5,"text":"SIGSEGV\n[GameManager] Open main menu"}]})";
  res = client.Post("/v1/crashes", crashes, "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(json::parse(res->body), json::parse(R"({"accepted":1,"duplicates":0})"));
  res = client.Post("/v1/crashes", crashes, "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(json::parse(res->body), json::parse(R"({"accepted":0,"duplicates":1})"));

  const StoreTotals totals = Totals();
  EXPECT_EQ(totals.events, 4);
  EXPECT_EQ(totals.crashReports, 1);
}

struct BadRequest {
  const char* what;
  const char* method;
  std::string path;
  std::string body;
  int status;
};

httplib::Result Send(httplib::Client& client, const BadRequest& r) {
  const std::string method = r.method;
  if (method == "GET") return client.Get(r.path);
  if (method == "PUT") return client.Put(r.path, r.body, "application/json");
  if (method == "PATCH") return client.Patch(r.path, r.body, "application/json");
  if (method == "DELETE") return client.Delete(r.path, r.body, "application/json");
  return client.Post(r.path, r.body, "application/json");
}

std::vector<BadRequest> BadRequests() {
  const std::string good = R"({"seq":1,"name":"StartLevel","time":1,"params":{"level":"1"}})";
  const auto events = [](const std::string& items) { return R"({"installId":"install-1","events":[)" + items + "]}"; };
  std::string many;
  for (int i = 1; i <= 501; ++i) many += (i > 1 ? "," : "") + std::string(R"({"seq":)") + std::to_string(i) + R"(,"name":"x","time":1})";
  return {
      {"empty body", "POST", "/v1/events", "", 400},
      {"truncated JSON", "POST", "/v1/events", events(good).substr(0, 40), 400},
      {"not JSON", "POST", "/v1/events", "installId=install-1", 400},
      {"a list, not an object", "POST", "/v1/events", "[" + good + "]", 400},
      {"install id a number", "POST", "/v1/events", R"({"installId":12345678,"events":[)" + good + "]}", 400},
      {"install id too short", "POST", "/v1/events", R"({"installId":"abc","events":[)" + good + "]}", 400},
      {"events an object", "POST", "/v1/events", R"({"installId":"install-1","events":{"seq":1}})", 400},
      {"seq a text", "POST", "/v1/events", events(R"({"seq":"1","name":"x","time":1})"), 400},
      {"seq a fraction", "POST", "/v1/events", events(R"({"seq":1.5,"name":"x","time":1})"), 400},
      {"seq negative", "POST", "/v1/events", events(R"({"seq":-3,"name":"x","time":1})"), 400},
      {"name with a quote", "POST", "/v1/events", events(R"({"seq":1,"name":"x'y","time":1})"), 400},
      {"name missing", "POST", "/v1/events", events(R"({"seq":1,"time":1})"), 400},
      {"time a text", "POST", "/v1/events", events(R"({"seq":1,"name":"x","time":"now"})"), 400},
      {"param value a number", "POST", "/v1/events", events(R"({"seq":1,"name":"x","time":1,"params":{"level":3}})"), 400},
      {"param value with NUL", "POST", "/v1/events", events(R"({"seq":1,"name":"x","time":1,"params":{"a":"\u0000"}})"), 400},
      {"invalid UTF-8", "POST", "/v1/events", events(R"({"seq":1,"name":"x","time":1,"params":{"a":")" "\xff\xfe" R"("}})"), 400},
      {"one bad event among good ones", "POST", "/v1/events", events(good + R"(,{"seq":2,"name":"","time":1})"), 400},
      {"501 events", "POST", "/v1/events", events(many), 400},
      {"deeply nested", "POST", "/v1/events", std::string(100000, '[') + std::string(100000, ']'), 400},
      {"body over 256 KiB", "POST", "/v1/events", events(good) + std::string(300 * 1024, ' '), 413},
      {"crash id with a path", "POST", "/v1/crashes", R"({"installId":"install-1","reports":[{"id":"../x","time":1,"text":"t"}]})", 400},
      {"crash truncated", "POST", "/v1/crashes", R"({"installId":"install-1","reports":[{"id":"a","ti)", 400},
      {"crash text too long", "POST", "/v1/crashes",
       R"({"installId":"install-1","reports":[{"id":"a","time":1,"text":")" + std::string(65 * 1024, 'x') + "\"}]}", 400},
      {"function body not JSON", "POST", "/v1/functions/getTimestamp", "time please", 400},
      {"function data a list", "POST", "/v1/functions/getTimestamp", R"({"data":[]})", 400},
      {"unknown function", "POST", "/v1/functions/dropEverything", R"({"data":{}})", 404},
      {"function without a name", "POST", "/v1/functions/", R"({"data":{}})", 404},
      {"unknown path", "GET", "/v1/secrets", "", 404},
      {"root", "GET", "/", "", 404},
      {"path outside /v1", "GET", "/../../etc/passwd", "", 404},
      {"GET on events", "GET", "/v1/events", "", 405},
      {"PUT on config", "PUT", "/v1/config", "{}", 405},
      {"DELETE on events", "DELETE", "/v1/events", "", 405},
      {"POST on health", "POST", "/v1/health", "{}", 405},
      {"PATCH on crashes", "PATCH", "/v1/crashes", "{}", 405},
      {"GET on a function", "GET", "/v1/functions/getTimestamp", "", 405},
  };
}

TEST_F(HttpServiceTest, TheDailyRoutesAnswerOverTheWireWithTheirSignatureHeader) {
  auto server = Start();
  httplib::Client client("127.0.0.1", server->port());
  auto res = client.Post("/v1/daily/register", R"({"installId":"install-wire"})", "application/json");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;
  const std::string secret = json::parse(res->body)["secret"];
  const std::string body = R"({"installId":"install-wire","nickname":"Wire","picture":1,"colours":""})";
  res = client.Post("/v1/daily/profile", body, "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 401) << "no signature";
  res = client.Post("/v1/daily/profile", {{"X-Quorvel-Signature", DailySignature::Sign(secret, body)}}, body,
                    "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200) << res->body;
  res = client.Get("/v1/daily/board?day=20822&installId=install%2Dwire");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200) << res->body;
  EXPECT_EQ(json::parse(res->body)["players"], 0);
  res = client.Get("/v1/daily/submit");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 405);
}

TEST_F(HttpServiceTest, HouseAdvertsFromTheCatalogueFileWithTheirEvents) {
  const std::string ads = dir_.File("ads.json");
  WriteFile(ads, R"({"units":[{"id":"ca-app-pub-0000000000000000/3000000001","format":"rewarded"}],)"
                 R"("creatives":[{"id":"dotline","title":"Dotline","tagline":"Join the dots.","callToAction":"Get it",)"
                 R"("link":"https://x.example/d","colorTop":"#3F8FD2","colorBottom":"#173A66","videoSeconds":12}]})");
  auto server = Start({"--ads", ads});
  httplib::Client client("127.0.0.1", server->port());
  const auto load = [&](const std::string& unit, const std::string& format) {
    return client.Post("/v1/ads/load", json{{"installId", "install-1"}, {"adUnitId", unit}, {"format", format}}.dump(),
                       "application/json");
  };
  auto res = load("ca-app-pub-0000000000000000/3000000001", "rewarded");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;
  const json served = json::parse(res->body);
  EXPECT_TRUE(served["fill"].get<bool>());
  EXPECT_EQ(served["creative"], json::parse(R"({"id":"dotline","title":"Dotline","tagline":"Join the dots.",)"
                                            R"("callToAction":"Get it","link":"https://x.example/d",)"
                                            R"("colorTop":"#3F8FD2","colorBottom":"#173A66","videoSeconds":12})"));
  const std::string impression = served["impressionId"];
  EXPECT_EQ(impression.size(), 32u);

  res = load("unknown-unit", "banner");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(json::parse(res->body), json::parse(R"({"fill":false,"error":"Unknown ad unit"})"));

  const auto report = [&](const std::string& install, const std::string& id, const std::string& kind) {
    return client.Post("/v1/ads/events", json{{"installId", install}, {"impressionId", id}, {"kind", kind}}.dump(),
                       "application/json");
  };
  struct Step {
    std::string install;
    std::string kind;
    int status;
    const char* body;
  } steps[] = {
      {"install-1", "impression", 200, R"({"recorded":true})"},
      {"install-1", "impression", 200, R"({"recorded":false})"},
      {"install-1", "rewarded", 200, R"({"recorded":true})"},
      {"install-2", "click", 404, R"({"error":"unknown impression"})"},
  };
  for (const Step& st : steps) {
    res = report(st.install, impression, st.kind);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, st.status) << st.kind;
    EXPECT_EQ(json::parse(res->body), json::parse(st.body)) << st.kind;
  }
  res = report("install-1", "not-an-impression", "click");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 400);

  std::string error;
  const auto store = EventStore::Open(db_, EventStore::OpenMode::ExistingOnly, error);
  ASSERT_NE(store, nullptr) << error;
  const auto rows = store->AdReport();
  ASSERT_TRUE(rows && rows->size() == 1u);
  EXPECT_EQ((*rows)[0].impressions, 1);
  EXPECT_EQ((*rows)[0].rewarded, 1);
}

TEST_F(HttpServiceTest, ABrokenAdvertCatalogueStopsTheStart) {
  const std::string ads = dir_.File("ads.json");
  WriteFile(ads, R"({"units":[{"id":"u","format":"video"}],"creatives":[]})");
  std::string out, err;
  EXPECT_NE(ServerProcess::RunToEnd({"--db", db_, "--ads", ads, "--port", "0"}, out, err), 0);
  EXPECT_NE(err.find("ads.json: each unit needs"), std::string::npos) << err;
}

TEST_F(HttpServiceTest, MalformedRequestsGetA4xxWithAJsonErrorAndChangeNothing) {
  auto server = Start();
  httplib::Client client("127.0.0.1", server->port());
  for (const auto& r : BadRequests()) {
    const auto res = Send(client, r);
    ASSERT_TRUE(res) << r.what << ": no answer";
    EXPECT_EQ(res->status, r.status) << r.what << ": " << res->body;
    const json body = json::parse(res->body, nullptr, false);
    EXPECT_TRUE(body.is_object() && body.contains("error") && body["error"].is_string()) << r.what << ": " << res->body;
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json") << r.what;
  }
  const StoreTotals totals = Totals();
  EXPECT_EQ(totals.events, 0);
  EXPECT_EQ(totals.crashReports, 0);
  const auto health = client.Get("/v1/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
}

// What httplib's client would never send: broken request lines and bodies cut short.
TEST_F(HttpServiceTest, BrokenHttpIsRefusedAndTheServerCarriesOn) {
  auto server = Start();
  struct RawCase {
    const char* what;
    std::string bytes;
    const char* answer;
  };
  const std::vector<RawCase> cases = {
      {"garbage", "\x16\x03\x01 not http at all\r\n\r\n", "HTTP/1.1 400"},
      {"unknown method", "BREW /v1/health HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 400"},
      {"header over 16 KiB", "GET /v1/health HTTP/1.1\r\nHost: x\r\nX: " + std::string(17000, 'a') + "\r\n\r\n",
       "HTTP/1.1 431"},
      {"length over the limit", "POST /v1/events HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999\r\n\r\n{",
       "HTTP/1.1 413"},
      {"length not a number", "POST /v1/events HTTP/1.1\r\nHost: x\r\nContent-Length: 12x\r\n\r\n", "HTTP/1.1 400"},
      {"chunked over the limit",
       "POST /v1/events HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n40001\r\n" +
           std::string(0x40001, 'a') + "\r\n0\r\n\r\n",
       "HTTP/1.1 413"},
      {"chunked to an unknown path",
       "POST /v1/other HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n100000\r\n" +
           std::string(0x100000, 'a') + "\r\n0\r\n\r\n",
       "HTTP/1.1 404"},
      {"chunked body on a GET",
       "GET /v1/health HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n100000\r\n" +
           std::string(0x100000, 'a') + "\r\n0\r\n\r\n",
       "HTTP/1.1 400"},
  };
  for (const auto& c : cases) {
    RawSocket socket(server->port());
    ASSERT_TRUE(socket.connected()) << c.what;
    socket.Send(c.bytes);
    const std::string answer = socket.ReadResponse(3s);
    EXPECT_EQ(answer.rfind(c.answer, 0), 0u) << c.what << ": " << answer.substr(0, 80);
    EXPECT_NE(answer.find("{\"error\":"), std::string::npos) << c.what << ": " << answer.substr(0, 200);
  }
  {
    // A body cut short by the client going away.
    RawSocket socket(server->port());
    const std::string body = EventsBody("install-1", 1, 2);
    socket.Send("POST /v1/events HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                body.substr(0, body.size() / 2));
  }
  httplib::Client client("127.0.0.1", server->port());
  const auto health = client.Get("/v1/health");
  ASSERT_TRUE(health) << server->Log();
  EXPECT_EQ(health->status, 200);
  EXPECT_EQ(Totals().events, 0);
}

TEST_F(HttpServiceTest, AFloodIsCutToTheRateLimitAndServedAgainLater) {
  auto server = Start({"--rate-limit", "20:40"});
  httplib::Client client("127.0.0.1", server->port());
  int ok = 0;
  int limited = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 300; ++i) {
    const auto res = client.Post("/v1/events", EventsBody("install-1", i + 1, 1), "application/json");
    ASSERT_TRUE(res);
    if (res->status == 200) ++ok;
    if (res->status == 429) {
      ++limited;
      EXPECT_FALSE(res->get_header_value("Retry-After").empty());
      EXPECT_EQ(json::parse(res->body)["error"], "too many requests");
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(ok + limited, 300);
  EXPECT_GE(ok, 40);
  EXPECT_LE(ok, 40 + static_cast<int>(20 * seconds) + 1);
  EXPECT_EQ(Totals().events, ok);
  std::this_thread::sleep_for(200ms);
  const auto later = client.Get("/v1/health");
  ASSERT_TRUE(later);
  EXPECT_EQ(later->status, 200);
}

TEST_F(HttpServiceTest, SigtermFinishesTheRequestInFlightAndKeepsItsEvents) {
  auto server = Start();
  const std::string body = EventsBody("install-drain", 1, 50);
  RawSocket socket(server->port());
  ASSERT_TRUE(socket.connected());
  ASSERT_TRUE(socket.Send("POST /v1/events HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body.substr(0, 100)));
  std::this_thread::sleep_for(300ms);
  server->Signal(SIGTERM);
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(server->Wait(0ms).has_value()) << "the server quit with a request in flight";
  EXPECT_FALSE(RawSocket(server->port()).connected()) << "a stopping server still takes new connections";
  ASSERT_TRUE(socket.Send(body.substr(100)));
  const std::string answer = socket.ReadAll(5s);
  EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
  EXPECT_NE(answer.find(R"({"accepted":50,"duplicates":0})"), std::string::npos) << answer;
  EXPECT_EQ(server->Wait(10s), 0) << server->Log();
  std::string error;
  const auto store = EventStore::Open(db_, EventStore::OpenMode::ExistingOnly, error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->EventsOf("install-drain")->size(), 50u);
}

TEST_F(HttpServiceTest, TheConfigFileIsReadAgainWhenItChanges) {
  auto server = Start();
  httplib::Client client("127.0.0.1", server->port());
  const auto first = client.Get("/v1/config");
  ASSERT_TRUE(first);
  const std::string firstTag = first->get_header_value("ETag");

  WriteFile(config_, R"({"androidDeveloperName":"Someone Else","limitOfSendingFlurryEvent":""})");
  const auto changed = client.Get("/v1/config");
  ASSERT_TRUE(changed);
  EXPECT_EQ(json::parse(changed->body)["values"]["androidDeveloperName"], "Someone Else");
  EXPECT_EQ(json::parse(changed->body)["values"]["limitOfSendingFlurryEvent"], "");
  const std::string secondTag = changed->get_header_value("ETag");
  EXPECT_NE(secondTag, firstTag);
  const auto stale = client.Get("/v1/config", {{"If-None-Match", firstTag}});
  ASSERT_TRUE(stale);
  EXPECT_EQ(stale->status, 200);

  // A broken edit keeps the last good values in service.
  WriteFile(config_, R"({"androidDeveloperName": )");
  const auto kept = client.Get("/v1/config");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->status, 200);
  EXPECT_EQ(kept->get_header_value("ETag"), secondTag);
  EXPECT_EQ(json::parse(kept->body)["values"]["androidDeveloperName"], "Someone Else");
  EXPECT_NE(server->Log().find("[ConfigSource][Reload] Kept version"), std::string::npos) << server->Log();
}

TEST_F(HttpServiceTest, StartFailuresAreClearAndKeepSecretsOut) {
  std::string out;
  std::string err;
  EXPECT_EQ(ServerProcess::RunToEnd({"--port", "0", "--db", "postgresql://quorvel:s3cretpw@127.0.0.1:1/q"}, out, err), 1);
  EXPECT_EQ(err.rfind("quorvel-server: cannot connect to PostgreSQL: ", 0), 0u) << err;
  EXPECT_EQ(err.find("s3cretpw"), std::string::npos) << err;

  EXPECT_EQ(ServerProcess::RunToEnd({"--port", "0", "--db", db_, "--config", dir_.File("missing.json")}, out, err), 1);
  EXPECT_EQ(err, "quorvel-server: cannot read the config file " + dir_.File("missing.json") + "\n");

  auto server = Start();
  EXPECT_EQ(ServerProcess::RunToEnd({"--port", std::to_string(server->port()), "--db", dir_.File("b.db")}, out, err), 1);
  EXPECT_EQ(err, "quorvel-server: cannot listen on 127.0.0.1:" + std::to_string(server->port()) +
                     ": the address is already in use\n");
  // A documentation address (192.0.2.0/24) is on no machine; binding it sends nothing anywhere.
  EXPECT_EQ(ServerProcess::RunToEnd({"--port", "0", "--bind", "192.0.2.1", "--db", dir_.File("b.db")}, out, err), 1);
  EXPECT_EQ(err, "quorvel-server: cannot listen on 192.0.2.1:0: the address is not on this machine\n");
}

}  // namespace
}  // namespace quorvel
