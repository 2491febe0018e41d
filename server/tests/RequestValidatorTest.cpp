// The limits at their edges; the HTTP tests run the malformed bodies through the server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RequestValidator.h"

namespace quorvel {
namespace {

using Json = nlohmann::ordered_json;

// The default install id is a valid one, so a case that leaves it out is judged by its events
// alone.
Json Batch(Json events, std::string installId = "install-1") {
  return Json{{"installId", installId}, {"events", std::move(events)}};
}

// Wraps a single event in an otherwise valid batch, so that a refusal can only come from that
// event.
Json OneEvent(Json event) { return Batch(Json::array({std::move(event)})); }

Json Event(Json params = Json::object()) { return Json{{"seq", 1}, {"name", "StartLevel"}, {"time", 1}, {"params", params}}; }

// The index appended to each key keeps the keys distinct; equal keys would overwrite each other
// and the object would hold fewer than count entries. It also makes a key longer than keyLength:
// Params(1, 1, 256) yields the key "k0" with a value of 256 bytes.
Json Params(size_t count, size_t keyLength = 1, size_t valueBytes = 1) {
  Json params = Json::object();
  for (size_t i = 0; i < count; ++i) params[std::string(keyLength, 'k') + std::to_string(i)] = std::string(valueBytes, 'v');
  return params;
}

// One request body with the verdict expected for it; the name identifies the case in a failure
// message, since a body of 500 events would be too long to print.
struct LimitCase {
  const char* name;
  Json body;
  bool valid;
};

TEST(RequestValidatorTest, EventBatchLimitsAtTheirEdges) {
  Json events500 = Json::array();
  for (int i = 1; i <= 500; ++i) events500.push_back({{"seq", i}, {"name", "x"}, {"time", 0}});
  // Copied before the extra event goes in, so events500 stays exactly at the limit and events501
  // is one past it.
  Json events501 = events500;
  events501.push_back({{"seq", 501}, {"name", "x"}, {"time", 0}});
  // Built by hand because Params appends an index, which would make the key longer than 64.
  Json key64 = Json::object({{std::string(64, 'k'), "v"}});
  Json key65 = Json::object({{std::string(65, 'k'), "v"}});
  // Most limits come as a pair, the last accepted value and the first refused one. The NUL case
  // passes the length 3 explicitly, since a plain literal would end at the NUL and leave just "a".
  // The seq beyond int64 is computed as unsigned, because adding 1 to INT64_MAX as a signed value
  // would overflow. The seq 1.0 stays a floating-point number in the dumped text and is refused
  // although its value is whole.
  const std::vector<LimitCase> cases = {
      {"500 events", Batch(events500), true},
      {"501 events", Batch(events501), false},
      {"no events", Batch(Json::array()), false},
      {"install id of 8", Batch(events500, "abcd-123"), true},
      {"install id of 7", Batch(events500, "abcd-12"), false},
      {"install id of 64", Batch(events500, std::string(64, 'a')), true},
      {"install id of 65", Batch(events500, std::string(65, 'a')), false},
      {"install id with /", Batch(events500, "abcd/1234"), false},
      {"32 params", OneEvent(Event(Params(32))), true},
      {"33 params", OneEvent(Event(Params(33))), false},
      {"param value of 256 bytes", OneEvent(Event(Params(1, 1, 256))), true},
      {"param value of 257 bytes", OneEvent(Event(Params(1, 1, 257))), false},
      {"param key of 64", OneEvent(Event(key64)), true},
      {"param key of 65", OneEvent(Event(key65)), false},
      {"empty param key", OneEvent(Event(Json::object({{"", "v"}}))), false},
      {"param value with NUL", OneEvent(Event(Json::object({{"k", std::string("a\0b", 3)}}))), false},
      {"name of 64", OneEvent({{"seq", 1}, {"name", std::string(64, 'N')}, {"time", 1}}), true},
      {"name of 65", OneEvent({{"seq", 1}, {"name", std::string(65, 'N')}, {"time", 1}}), false},
      {"name with parentheses", OneEvent({{"seq", 1}, {"name", "GiveUs5Stars(Android)"}, {"time", 1}}), true},
      {"name with a space", OneEvent({{"seq", 1}, {"name", "Give Us"}, {"time", 1}}), false},
      {"largest seq", OneEvent({{"seq", INT64_MAX}, {"name", "x"}, {"time", 1}}), true},
      {"seq beyond int64", OneEvent({{"seq", uint64_t(INT64_MAX) + 1}, {"name", "x"}, {"time", 1}}), false},
      {"seq 0", OneEvent({{"seq", 0}, {"name", "x"}, {"time", 1}}), false},
      {"seq 1.0", OneEvent({{"seq", 1.0}, {"name", "x"}, {"time", 1}}), false},
      {"time at the end of 9999", OneEvent({{"seq", 1}, {"name", "x"}, {"time", RequestValidator::maxTimeMs}}), true},
      {"time after 9999", OneEvent({{"seq", 1}, {"name", "x"}, {"time", RequestValidator::maxTimeMs + 1}}), false},
      {"negative time", OneEvent({{"seq", 1}, {"name", "x"}, {"time", -1}}), false},
      {"no params", OneEvent({{"seq", 1}, {"name", "x"}, {"time", 1}}), true},
      {"null params", OneEvent({{"seq", 1}, {"name", "x"}, {"time", 1}, {"params", nullptr}}), true},
      {"params as a list", OneEvent({{"seq", 1}, {"name", "x"}, {"time", 1}, {"params", Json::array()}}), false},
  };
  for (const auto& c : cases) {
    std::string error;
    // The body is dumped to text first because the validator takes the raw request body and does
    // its own parsing.
    const auto batch = RequestValidator::ParseEvents(c.body.dump(), error);
    EXPECT_EQ(batch.has_value(), c.valid) << c.name << ": " << error;
    if (!c.valid) {
      // A refusal must also give a reason, not just an empty result.
      EXPECT_FALSE(error.empty()) << c.name;
    }
  }
}

TEST(RequestValidatorTest, ParametersKeepTheirOrder) {
  std::string error;
  const auto batch = RequestValidator::ParseEvents(
      R"({"installId":"install-1","events":[{"seq":3,"name":"RetryLevel","time":5,"params":{"from":"PauseMenu","level":"4"}}]})",
      error);
  // Stops the test here on failure, since the lines below read through the optional and then index
  // its first event.
  ASSERT_TRUE(batch.has_value()) << error;
  ASSERT_EQ(batch->events.size(), 1u);
  // The list is compared element by element, so the same pairs in another order would fail.
  const EventParams expected = {{"from", "PauseMenu"}, {"level", "4"}};
  EXPECT_EQ(batch->events[0].params, expected);
}

TEST(RequestValidatorTest, CrashReportLimits) {
  // Both arguments are Json rather than strings so that a case can pass a number where text is
  // required.
  const auto report = [](Json id, Json text) {
    return Json{{"installId", "install-1"}, {"reports", Json::array({{{"id", id}, {"time", 1}, {"text", text}}})}}.dump();
  };
  // The text limit is 64 * 1024 = 65536 bytes: that size passes and one byte more is refused. The
  // refused ids are a path with slashes, one of 65 characters and a number.
  const std::vector<std::pair<std::string, bool>> cases = {
      {report("crash-1.txt", std::string(64 * 1024, 'x')), true},
      {report("crash-1.txt", std::string(64 * 1024 + 1, 'x')), false},
      {report("../etc/passwd", "x"), false},
      {report(std::string(65, 'a'), "x"), false},
      {report(7, "x"), false},
      {report("a", 7), false},
  };
  for (const auto& [body, valid] : cases) {
    std::string error;
    // The body is cut to 80 characters in the message, as the largest ones exceed 64 KiB.
    EXPECT_EQ(RequestValidator::ParseCrashes(body, error).has_value(), valid) << body.substr(0, 80) << ": " << error;
  }
}

TEST(RequestValidatorTest, FunctionCallsTakeADataMapOfTexts) {
  // The data member must be present and be an object whose values are texts. An empty object
  // passes, while a missing member, a list, a number as value and an empty body are refused.
  const std::vector<std::pair<std::string, bool>> cases = {
      {R"({"data":{}})", true}, {R"({"data":{"a":"b"}})", true}, {R"({})", false},
      {R"({"data":[]})", false}, {R"({"data":{"a":1}})", false}, {"", false},
  };
  for (const auto& [body, valid] : cases) {
    std::string error;
    EXPECT_EQ(RequestValidator::ParseFunctionCall(body, error).has_value(), valid) << body;
  }
}

TEST(RequestValidatorTest, AdvertLoadsAndEventsNameTheirUnitFormatAndImpression) {
  const auto load = [](Json unit, Json format) {
    return Json{{"installId", "install-1"}, {"adUnitId", unit}, {"format", format}}.dump();
  };
  const auto event = [](Json impression, Json kind) {
    return Json{{"installId", "install-1"}, {"impressionId", impression}, {"kind", kind}}.dump();
  };
  const std::string id = "0123456789abcdef0123456789abcdef";
  // A unit id may contain slashes and hyphens and be up to 128 characters long, but may not be
  // empty or contain a space. The last body leaves out the install id, which the load helper
  // cannot do, so it is written by hand.
  const std::vector<std::pair<std::string, bool>> loads = {
      {load("ca-app-pub-0000000000000000/3000000001", "rewarded"), true},
      {load(std::string(128, 'u'), "banner"), true},
      {load(std::string(129, 'u'), "banner"), false},
      {load("unit id", "banner"), false},
      {load("", "banner"), false},
      {load("u", "video"), false},
      {load(7, "banner"), false},
      {R"({"adUnitId":"u","format":"banner"})", false},
  };
  for (const auto& [body, valid] : loads) {
    std::string error;
    EXPECT_EQ(RequestValidator::ParseAdLoad(body, error).has_value(), valid) << body.substr(0, 80) << ": " << error;
  }
  // An impression id is 32 lowercase hex digits: substr(1) leaves 31 and is refused, as is the
  // same id in capitals. The kind "install" is refused too.
  const std::vector<std::pair<std::string, bool>> events = {
      {event(id, "impression"), true}, {event(id, "click"), true},         {event(id, "rewarded"), true},
      {event(id, "install"), false},   {event(id.substr(1), "click"), false}, {event("0123456789ABCDEF0123456789ABCDEF", "click"), false},
      {event(1, "click"), false},
  };
  for (const auto& [body, valid] : events) {
    std::string error;
    EXPECT_EQ(RequestValidator::ParseAdEvent(body, error).has_value(), valid) << body << ": " << error;
  }
}

TEST(RequestValidatorTest, TheAdvertCatalogueFileIsCheckedWhole) {
  // Both lists must be present but may be empty, so a catalogue with no units and no creatives is
  // valid while one without the creatives member is not. The refused entries include a unit id
  // with a space, the format "video", a colour given by name and a videoSeconds of 0.
  const std::vector<std::pair<std::string, bool>> cases = {
      {R"({"units":[{"id":"u/1","format":"banner"}],"creatives":[{"id":"c","title":"T","colorTop":"#112233","colorBottom":"#445566"}]})", true},
      {R"({"units":[],"creatives":[]})", true},
      {R"({"units":[{"id":"u 1","format":"banner"}],"creatives":[]})", false},
      {R"({"units":[{"id":"u","format":"video"}],"creatives":[]})", false},
      {R"({"units":[],"creatives":[{"id":"c","colorTop":"red","colorBottom":"#445566"}]})", false},
      {R"({"units":[],"creatives":[{"id":"c","colorTop":"#112233","colorBottom":"#445566","videoSeconds":0}]})", false},
      {R"({"units":[]})", false},
      {"[]", false},
  };
  for (const auto& [text, valid] : cases) {
    // Fresh lists for each case, because the parser hands back its results through these arguments
    // and returns only the verdict.
    std::vector<AdUnit> units;
    std::vector<AdCreativeRecord> creatives;
    std::string error;
    EXPECT_EQ(RequestValidator::ParseAdCatalogue(text, units, creatives, error), valid) << text << ": " << error;
  }
}

}  // namespace
}  // namespace quorvel
