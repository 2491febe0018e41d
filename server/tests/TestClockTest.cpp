/*
 * Checks the server's test clock, from option parsing up to the answer a client gets. The first
 * test calls the option parser directly and compares its exact error texts. The second starts real
 * server processes with a fixed or shifted clock and reads the time over HTTP through one small
 * helper, then checks that a run without the permission ends with an error code.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "ServerOptions.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace quorvel {
namespace {

int64_t SystemMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST(TestClockTest, OptionsNeedTheExplicitPermission) {
  // Each row pairs arguments with the whole expected message, so rewording an error in the parser
  // means changing it here too.
  const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
      {{"--clock-offset", "1000"}, "--clock-offset and --fixed-time are for test deployments only: add --allow-test-clock"},
      {{"--fixed-time", "1766419200000"},
       "--clock-offset and --fixed-time are for test deployments only: add --allow-test-clock"},
      {{"--allow-test-clock", "--clock-offset", "1", "--fixed-time", "5"},
       "--clock-offset and --fixed-time cannot be used together"},
      {{"--allow-test-clock", "--clock-offset", "soon"}, "--clock-offset needs milliseconds (at most ten years either way)"},
      {{"--allow-test-clock", "--clock-offset", "999999999999999"},
       "--clock-offset needs milliseconds (at most ten years either way)"},
      {{"--allow-test-clock", "--fixed-time", "0"}, "--fixed-time needs a Unix time in milliseconds"},
      {{"--allow-test-clock=yes"}, "unknown option --allow-test-clock"},
  };
  for (const auto& [args, message] : refused) {
    std::string error;
    EXPECT_FALSE(ServerOptions::Parse(args, error).has_value()) << args[0];
    EXPECT_EQ(error, message);
  }
  std::string error;
  // The offset comes before its permission here, so the parser may judge the pair only once it has
  // read all arguments. This also covers the = form and a negative value, one hour back.
  auto options = ServerOptions::Parse({"--clock-offset=-3600000", "--allow-test-clock"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->clockOffsetMs, -3600000);
  options = ServerOptions::Parse({}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_FALSE(options->allowTestClock || options->clockOffsetMs || options->fixedTimeMs);
}

// Returns -1 when there is no answer or the status is not 200, a value none of the expected times
// can equal.
int64_t ServerTime(int port) {
  httplib::Client client("127.0.0.1", port);
  const auto res = client.Post("/v1/functions/getTimestamp", R"({"data":{}})", "application/json");
  if (!res || res->status != 200) return -1;
  return nlohmann::json::parse(res->body)["data"]["time"].get<int64_t>();
}

TEST(TestClockTest, GetTimestampAnswersTheTestClock) {
  test::TempDir dir;
  {
    test::ServerProcess server({"--db", dir.File("a.db"), "--allow-test-clock", "--fixed-time", "1766419199999"},
                               dir.File("fixed.log"));
    ASSERT_NE(server.port(), 0) << server.Log();
    EXPECT_EQ(ServerTime(server.port()), 1766419199999);
    // Asking twice shows that the fixed clock stands still between requests.
    EXPECT_EQ(ServerTime(server.port()), 1766419199999);
    EXPECT_NE(server.Log().find("test clock: getTimestamp always answers 1766419199999"), std::string::npos)
        << server.Log();
  }
  {
    // Five days, 432000000 ms, is far more than a request takes, so an ignored offset cannot pass.
    const int64_t offset = 5LL * 86400000;
    test::ServerProcess server({"--db", dir.File("b.db"), "--allow-test-clock", "--clock-offset", std::to_string(offset)},
                               dir.File("offset.log"));
    ASSERT_NE(server.port(), 0) << server.Log();
    // The server reads its clock somewhere between the two local readings, so the answer must lie
    // between both plus the offset. An exact comparison would fail by the milliseconds the request
    // takes.
    const int64_t before = SystemMs();
    const int64_t t = ServerTime(server.port());
    EXPECT_GE(t, before + offset);
    EXPECT_LE(t, SystemMs() + offset);
  }
  std::string out, err;
  EXPECT_EQ(test::ServerProcess::RunToEnd({"--port", "0", "--fixed-time", "5"}, out, err), 2);
  EXPECT_NE(err.find("add --allow-test-clock"), std::string::npos) << err;
}

}  // namespace
}  // namespace quorvel
