/*
 * Checks the text rules that ids, names, keys and values must meet before they go on the wire. One
 * table runs the single-text checks, and a second test runs EventProblem, which applies such rules
 * to a whole event and returns the first thing wrong as text, or nullopt. Limits are tried at the
 * last accepted size and one past it.
 */
#include <gtest/gtest.h>

#include "protocol/WireLimits.h"
#include "protocol/WireText.h"

namespace quorvel {
namespace {

using namespace std::string_literals;

TEST(WireText, IdsAndNamesKeepToTheirCharsetsAndLengths) {
  struct Case {
    bool (*check)(std::string_view);
    // Owns its text, because rows such as std::string(64, 'a') are temporaries that a string_view
    // would outlive.
    std::string text;
    bool ok;
  };
  // The s suffix keeps all five characters. A plain literal would stop at the NUL and leave "ab",
  // which has nothing to refuse.
  const std::string nul = "ab\0cd"s;
  const Case cases[] = {
      {WireText::IsInstallId, "0123456789abcdef0123456789abcdef", true},
      {WireText::IsInstallId, "A-b-C-d-", true},
      {WireText::IsInstallId, "short", false},
      {WireText::IsInstallId, std::string(64, 'a'), true},
      {WireText::IsInstallId, std::string(65, 'a'), false},
      {WireText::IsInstallId, "has space1", false},
      {WireText::IsEventName, "GiveUs5Stars(Android)", true},
      {WireText::IsEventName, "Start_Level", true},
      {WireText::IsEventName, "", false},
      {WireText::IsEventName, "dash-ed", false},
      {WireText::IsEventName, std::string(65, 'x'), false},
      {WireText::IsEventName, nul, false},
      {WireText::IsReportId, "crash-1700000000.txt", true},
      {WireText::IsReportId, "../etc", false},
      {WireText::IsFunctionName, "getTimestamp", true},
      {WireText::IsFunctionName, "a/b", false},
      {WireText::IsFunctionName, "a.b", false},
      {WireText::IsParamKey, "level", true},
      {WireText::IsParamKey, "", false},
      {WireText::IsParamKey, nul, false},
      {WireText::IsParamValue, "", true},
      {WireText::IsParamValue, std::string(WireLimits::maxParamValueBytes, 'v'), true},
      {WireText::IsParamValue, std::string(WireLimits::maxParamValueBytes + 1, 'v'), false},
      {WireText::IsParamValue, nul, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.check(c.text), c.ok) << "'" << c.text << "'";
}

TEST(WireText, EventProblemNamesWhatTheServerWouldRefuse) {
  EXPECT_EQ(WireText::EventProblem("StartLevel", {{"level", "1"}}), std::nullopt);
  EXPECT_EQ(WireText::EventProblem("Start Level", {}), "bad event name");
  WireText::Parameters many;
  // The <= makes maxParams + 1 valid pairs, so the count alone is at fault; pop_back() then lands
  // exactly on the limit.
  for (size_t i = 0; i <= WireLimits::maxParams; ++i) many.emplace_back("k" + std::to_string(i), "v");
  EXPECT_EQ(WireText::EventProblem("E", many), "too many parameters");
  many.pop_back();
  EXPECT_EQ(WireText::EventProblem("E", many), std::nullopt);
  EXPECT_EQ(WireText::EventProblem("E", {{std::string(65, 'k'), "v"}}), "bad parameter name");
  EXPECT_EQ(WireText::EventProblem("E", {{"k", std::string(257, 'v')}}), "bad parameter value");
}

}  // namespace
}  // namespace quorvel
