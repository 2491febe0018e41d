/*
 * Checks how a JSON text becomes a config: an object is accepted whatever its spacing or key
 * order, its values come out as texts under "values", and its version depends on those values
 * alone, while a refused input yields no config and leaves a reason in the caller's error string.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ConfigSource.h"

namespace quorvel {
namespace {

TEST(ConfigSourceTest, ValuesAreTextsAndTheVersionFollowsTheValuesOnly) {
  std::string error;
  const auto a = ConfigSource::FromText(R"({"b":"x","a":{"finishLevelMin":5,"finishLevelMax":10},"n":3})", error);
  const auto b = ConfigSource::FromText("{\n \"n\": 3, \"a\": {\"finishLevelMax\":10, \"finishLevelMin\":5},\"b\":\"x\"}",
                                        error);
  const auto c = ConfigSource::FromText(R"({"b":"y","a":{"finishLevelMin":5,"finishLevelMax":10},"n":3})", error);
  ASSERT_TRUE(a && b && c) << error;
  const auto body = nlohmann::json::parse(a->body);
  EXPECT_EQ(body["values"]["b"], "x");
  // A nested object arrives as JSON text inside a string, so it is parsed a second time; likewise
  // the number 3 arrives as "3".
  EXPECT_EQ(nlohmann::json::parse(body["values"]["a"].get<std::string>()),
            nlohmann::json::parse(R"({"finishLevelMin":5,"finishLevelMax":10})"));
  EXPECT_EQ(body["values"]["n"], "3");
  EXPECT_EQ(body["version"], a->version);
  EXPECT_EQ(a->version, b->version);
  EXPECT_NE(a->version, c->version);
}

TEST(ConfigSourceTest, OnlyAnObjectIsAConfig) {
  for (const char* text : {"", "[]", "\"x\"", "{\"a\":", "null"}) {
    std::string error;
    EXPECT_FALSE(ConfigSource::FromText(text, error).has_value()) << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(ConfigSourceTest, AMissingFileStopsTheStart) {
  std::string error;
  EXPECT_EQ(ConfigSource::Open("/nonexistent/remote.json", error), nullptr);
  EXPECT_EQ(error, "cannot read the config file /nonexistent/remote.json");
}

}  // namespace
}  // namespace quorvel
