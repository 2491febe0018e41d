/*
 * Runs EmbeddedCloud on real files in two temporary folders, one for the shipped resources and one
 * for the player's data. The configuration test fetches, activates and then reads values; the
 * event tests log, flush and read the event file back. Flush has to come before the reading,
 * because the lines are written behind the caller's back. Completions run on another thread, so
 * the tests poll an atomic with WaitFor before they look at a result.
 */
#include "platform/cloud/EmbeddedCloud.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/cloud/CloudTestSupport.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using testing::WaitFor;

// The shipped file is written by a temporary stream that closes at the end of its statement, so it
// is complete on disk before a test builds its cloud.
struct EmbeddedCloudTest : ::testing::Test {
  testing::TempFolder res, data;
  EmbeddedCloudTest() {
    std::ofstream(res.path / "remote_config.json")
        << R"({"androidDeveloperName":"Shipped+Name","limitOfSendingFlurryEvent":{"finishLevelMin":1,"finishLevelMax":30}})";
  }
  // Activation is requested inside the fetch completion, so one count in done covers both steps in
  // their order. The status starts as Cancelled, which no test here expects, so a completion that
  // never ran shows as a mismatch.
  static FetchStatus FetchAndActivate(EmbeddedCloud& cloud) {
    std::atomic<int> done{0};
    std::atomic<FetchStatus> status{FetchStatus::Cancelled};
    cloud.FetchRemoteConfig(0s, [&](FetchStatus s) {
      status = s;
      cloud.ActivateRemoteConfig([&](bool) { ++done; });
    });
    WaitFor([&] { return done == 1; });
    return status;
  }
};

TEST_F(EmbeddedCloudTest, ShippedValuesWithTheDataFolderOverride) {
  {
    EmbeddedCloud cloud(res.path, data.path);
    EXPECT_EQ(FetchAndActivate(cloud), FetchStatus::Succeeded);
    EXPECT_EQ(cloud.GetRemoteValue("androidDeveloperName"), "Shipped+Name");
    // A JSON value reads as its text.
    EXPECT_EQ(cloud.GetRemoteValue("limitOfSendingFlurryEvent"), R"({"finishLevelMin":1,"finishLevelMax":30})");
  }
  // The override holds the object as a string with escaped quotes, while the shipped file holds it
  // as an object; both must read as the same kind of text. The files merge by key: the limits
  // become 5 to 10 and the developer name still comes from the shipped file.
  std::ofstream(data.path / "remote_config.json") << R"({"limitOfSendingFlurryEvent":"{\"finishLevelMin\":5,\"finishLevelMax\":10}"})";
  {
    EmbeddedCloud cloud(res.path, data.path);
    EXPECT_EQ(FetchAndActivate(cloud), FetchStatus::Succeeded);
    EXPECT_EQ(cloud.GetRemoteValue("androidDeveloperName"), "Shipped+Name");
    EXPECT_EQ(cloud.GetRemoteValue("limitOfSendingFlurryEvent"), R"({"finishLevelMin":5,"finishLevelMax":10})");
  }
  // A broken override fails the whole fetch. Activation still runs afterwards, but the shipped
  // values are not used in its place, so the name reads as empty.
  std::ofstream(data.path / "remote_config.json") << "[1, 2";
  {
    LogCapture log;
    EmbeddedCloud cloud(res.path, data.path);
    EXPECT_EQ(FetchAndActivate(cloud), FetchStatus::Failed);
    cloud.Flush(1000ms);
    EXPECT_EQ(log.Count("[EmbeddedCloud][FetchRemoteConfig] Not a JSON object of values"), 1);
    EXPECT_EQ(cloud.GetRemoteValue("androidDeveloperName"), "");
  }
}

TEST_F(EmbeddedCloudTest, TimestampFromTheClockAndCompletionsOffTheCallersThread) {
  EmbeddedCloud cloud(res.path, data.path);
  std::atomic<bool> done{false};
  std::optional<Json> reply;
  std::thread::id where;
  cloud.CallFunction("getTimestamp", {}, [&](std::optional<Json> r) {
    reply = r;
    where = std::this_thread::get_id();
    // Set last: the atomic store makes reply and where visible to the test thread once it sees
    // true.
    done = true;
  });
  ASSERT_TRUE(WaitFor([&] { return done.load(); }));
  EXPECT_NE(where, std::this_thread::get_id());
  ASSERT_TRUE(reply && (*reply)["time"].is_number_integer());
  const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(static_cast<double>((*reply)["time"].get<long long>()), static_cast<double>(now), 2000.0);
}

TEST_F(EmbeddedCloudTest, EventsAreJsonLinesInABoundedRotatedFile) {
  EmbeddedCloud cloud(res.path, data.path, 400);
  // Name, parameters and time take over 50 bytes a line, so twenty events pass 1000 bytes and the
  // 400-byte bound forces a rotation.
  for (int i = 0; i < 20; ++i) cloud.LogEvent("StartLevel", {{"level", std::to_string(i)}});
  cloud.Flush(2000ms);
  const auto file = data.path / EmbeddedCloud::kEventsFile;
  auto old = file;
  old += ".1";
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_TRUE(std::filesystem::exists(old));
  EXPECT_LE(std::filesystem::file_size(file), 400u);
  EXPECT_LE(std::filesystem::file_size(old), 400u);
  std::ifstream in(file);
  std::string line, last;
  while (std::getline(in, line)) {
    auto j = ParseJson(line);
    ASSERT_TRUE(j && j->contains("time"));
    EXPECT_EQ((*j)["name"], "StartLevel");
    last = line;
  }
  // The newest event must be in the current file, not in the rotated one.
  EXPECT_NE(last.find(R"("params":{"level":"19"})"), std::string::npos);
}

// The offline game keeps only what the server would take, so a player's events
// mean the same whichever backend recorded them.
TEST_F(EmbeddedCloudTest, EventsTheServerWouldRefuseAreDroppedWithALogLine) {
  LogCapture log;
  EmbeddedCloud cloud(res.path, data.path);
  cloud.LogEvent("Bad Name", {});
  // The refusal is logged with the event's name, not with the 300-character value.
  cloud.LogEvent("StartLevel", {{"level", std::string(300, '1')}});
  cloud.LogEvent("StartLevel", {{"level", "1"}});
  cloud.Flush(2000ms);
  std::ifstream in(data.path / EmbeddedCloud::kEventsFile);
  std::string line;
  std::vector<std::string> kept;
  while (std::getline(in, line)) kept.push_back(line);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_NE(kept[0].find(R"("params":{"level":"1"})"), std::string::npos);
  EXPECT_EQ(log.Count("[EmbeddedCloud][LogEvent] Event not kept (bad event name): Bad Name"), 1);
  EXPECT_EQ(log.Count("[EmbeddedCloud][LogEvent] Event not kept (bad parameter value): StartLevel"), 1);
}

}  // namespace
}  // namespace quorvel
