/*
 * Checks how JSON text becomes values and records, and how resource files are found by name. Text
 * goes through ParseJson, which gives nothing for bad input, and only then into a record, where a
 * value that does not fit throws. The resource test builds a folder of good and broken files and
 * points the process-wide root at it, so it has to put the former root back at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/base/Json.h"
#include "platform/base/Resources.h"

namespace quorvel {
namespace {

// Every default differs from an empty value, so a member that was wrongly reset would show.
struct Sample {
  int count = 7;
  float speed = 1.5f;
  std::string name = "none";
  std::vector<int> list{1, 2};
};
// The order of the names here is the order in which they are written out.
QUORVEL_JSON_RECORD(Sample, count, speed, name, list)

TEST(JsonRecord, KeepsFieldOrderWithoutWhiteSpace) {
  Sample s;
  s.count = 3;
  EXPECT_EQ(DumpJson(Json(s)), R"({"count":3,"speed":1.5,"name":"none","list":[1,2]})");
}

TEST(JsonRecord, MissingMembersKeepDefaults) {
  const Sample s = ParseJson(R"({"name":"x"})")->get<Sample>();
  EXPECT_EQ(s.count, 7);
  EXPECT_EQ(s.name, "x");
  EXPECT_EQ(s.list, (std::vector<int>{1, 2}));
}

TEST(JsonRecord, RefusesValuesThatDoNotFitTheirField) {
  // In turn: too large, a fraction, 2^32 for an int, a string, too large for a float, a fraction
  // inside a list, a number for a list, and an array in place of the object.
  for (const char* text : {R"({"count":1e300})", R"({"count":2.5})", R"({"count":4294967296})", R"({"count":"3"})",
                           R"({"speed":1e300})", R"({"list":[1,2.5]})", R"({"list":3})", R"([1,2])"}) {
    // The text itself is valid, so the refusal has to come from the conversion.
    const auto j = ParseJson(text);
    ASSERT_TRUE(j) << text;
    EXPECT_THROW(j->get<Sample>(), nlohmann::json::exception) << text;
  }
}

TEST(JsonParse, BadTextGivesNothingInsteadOfThrowing) {
  for (const char* text : {"", "{", "{\"a\":}", "nul", "[1,]"}) EXPECT_FALSE(ParseJson(text)) << text;
}

TEST(JsonParse, KeepsWrittenOrderLastRepeatWinsAndNestingIsBounded) {
  const auto j = ParseJson(R"({"b":1,"a":{"y":[1,{"z":2}],"x":3},"b":4,"c":5})");
  ASSERT_TRUE(j);
  // A repeated key keeps its first place but takes its last value: b stays in front with 4.
  EXPECT_EQ(DumpJson(*j), R"({"b":4,"a":{"y":[1,{"z":2}],"x":3},"c":5})");
  // A depth of 3 gives "[[[]]]".
  auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(ParseJson(nested(kMaxJsonDepth)));
  EXPECT_FALSE(ParseJson(nested(kMaxJsonDepth + 1)));
  // Far past the limit: it must be refused, not followed down until the stack runs out.
  EXPECT_FALSE(ParseJson(nested(100000)));
}

TEST(JsonParse, AnObjectOfManyKeysParsesInLinearTime) {
  // Looking each key up in the ordered object made 50000 keys take seconds.
  std::string text = "{";
  for (int i = 0; i < 200000; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + std::to_string(i);
  text += "}";
  const auto start = std::chrono::steady_clock::now();
  const auto j = ParseJson(text);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(j);
  EXPECT_EQ(j->size(), 200000u);
  EXPECT_EQ(j->begin().key(), "0");
  // A loose limit that leaves room for slow machines yet still catches time growing with the
  // square of the key count.
  EXPECT_LT(seconds, 5.0);
}

TEST(ResourcesTest, LoadsByNameAndRefusesPathsOutsideTheFolder) {
  const auto dir = std::filesystem::temp_directory_path() / "quorvel-res-test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "Levels");
  std::ofstream(dir / "Levels" / "12.json") << "{\"a\":1}";
  // This file really exists beside the root, so the refusal of its path cannot be put down to a
  // missing file.
  std::ofstream(dir.parent_path() / "quorvel-secret.json") << "secret";
  const auto previous = Resources::Root();
  ASSERT_TRUE(Resources::SetRoot(dir));
  EXPECT_EQ(Resources::LoadText("Levels/12"), std::optional<std::string>("{\"a\":1}"));
  EXPECT_FALSE(Resources::LoadText("Levels/13"));
  EXPECT_FALSE(Resources::LoadText("../quorvel-secret"));
  EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
  // A refused root leaves the current one in place, which the checks below depend on.
  EXPECT_FALSE(Resources::SetRoot(dir / "missing"));
  // What a broken install leaves is named, and a FIFO is never waited on.
  std::ofstream(dir / "Levels" / "14.json") << "";
  std::filesystem::create_directory(dir / "Levels" / "15.json");
  // Opening a FIFO for reading normally blocks until someone writes, so it has to be recognised
  // before any such open.
  ASSERT_EQ(::mkfifo((dir / "Levels" / "16.json").c_str(), 0644), 0);
  const std::pair<const char*, std::optional<std::string>> problems[] = {{"Levels/12", std::nullopt},
                                                          {"Levels/13", "missing"},
                                                          {"Levels/14", "empty"},
                                                          {"Levels/15", "not a regular file"},
                                                          {"Levels/16", "not a regular file"}};
  for (const auto& [name, problem] : problems) EXPECT_EQ(Resources::Problem(name), problem) << name;
  EXPECT_FALSE(Resources::LoadText("Levels/16"));
  Resources::SetRoot(previous);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quorvel
