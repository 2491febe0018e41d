// House adverts: what a load's answer may carry, and a server that never answers
// holding neither a flush nor the network's end.
#include "platform/adnetwork/HouseAdNetwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;

TEST(HouseAdNetworkAnswer, ACreativeIsReadWithItsValuesKeptInRange) {
  std::string error;
  const std::optional<AdCreative> c = HouseAdNetwork::ParseLoadAnswer(
      R"({"fill":true,"impressionId":"0123456789abcdef0123456789abcdef","creative":{"id":"dotline","title":"Dotline",)"
      R"("tagline":"Join the dots.","callToAction":"Get it","link":"https://example.org","colorTop":"#3F8FD2",)"
      R"("colorBottom":"#173a66","videoSeconds":6}})",
      error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(error, "");
  // The impression id arrives as the creative's token, and hex colours are read in either letter
  // case.
  EXPECT_EQ(c->id, "dotline");
  EXPECT_EQ(c->callToAction, "Get it");
  EXPECT_EQ(c->colorTop, 0x3F8FD2u);
  EXPECT_EQ(c->colorBottom, 0x173A66u);
  EXPECT_EQ(c->videoSeconds, 6.0f);
  EXPECT_EQ(c->token, "0123456789abcdef0123456789abcdef");

  struct Case {
    const char* creative;
    unsigned colorTop;
    float seconds;
  };
  // The fallback values come from a default creative, so the table holds good if those defaults
  // change.
  const AdCreative defaults;
  // A colour needs six hex digits after the #, so the signs and the space, which C number parsing
  // would accept, are refused. Whole seconds are held within 1..120, while a fraction or a string
  // falls back to the default. The last number is the largest unsigned 64-bit value: read as
  // signed it would be -1 and come out as 1 instead of 120.
  const Case cases[] = {
      {R"({"colorTop":"#-FFFFF","videoSeconds":0})", defaults.colorTop, 1},
      {R"({"colorTop":"# 12345","videoSeconds":500})", defaults.colorTop, 120},
      {R"({"colorTop":"#+12345","videoSeconds":-3})", defaults.colorTop, 1},
      {R"({"colorTop":"#12345","videoSeconds":1.5})", defaults.colorTop, defaults.videoSeconds},
      {R"({"colorTop":7,"videoSeconds":"9"})", defaults.colorTop, defaults.videoSeconds},
      {R"({"colorTop":"#ffffff","videoSeconds":18446744073709551615})", 0xFFFFFFu, 120},
  };
  for (const Case& k : cases) {
    const std::optional<AdCreative> got =
        HouseAdNetwork::ParseLoadAnswer(std::string(R"({"fill":true,"creative":)") + k.creative + "}", error);
    ASSERT_TRUE(got) << k.creative;
    EXPECT_EQ(got->colorTop, k.colorTop) << k.creative;
    EXPECT_EQ(got->videoSeconds, k.seconds) << k.creative;
    // None of these creatives names a call to action, so the default text is expected.
    EXPECT_EQ(got->callToAction, "Play now") << k.creative;
  }
}

TEST(HouseAdNetworkAnswer, NoFillAndMalformedAnswersSayWhy) {
  // The server's own reason is passed on when it gives one. A fill counts only if it is the
  // boolean true and a creative comes with it; text that is not a JSON object is reported as a bad
  // answer instead.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"fill":false,"error":"No fill for house/banner"})", "No fill for house/banner"},
      {R"({"fill":false})", "No fill"},
      {R"({"fill":true})", "No fill"},
      {R"({"fill":"yes","creative":{}})", "No fill"},
      {"[1,2]", "The house advert server answered 200"},
      {"{", "The house advert server answered 200"},
  };
  for (const auto& [body, why] : cases) {
    std::string error;
    EXPECT_FALSE(HouseAdNetwork::ParseLoadAnswer(body, error)) << body;
    EXPECT_EQ(error, why) << body;
  }
}

TEST(HouseAdNetworkServer, ASilentServerHoldsAFlushBrieflyAndTheEndNotAtAll) {
  // The pause and the client's own timeout are both 30 s, so neither can be what ends the waits
  // timed below.
  testing::LoopbackHttpServer silent(
      [](const testing::LoopbackRequest&, testing::LoopbackConnection& c) { c.Pause(30s); });
  ASSERT_TRUE(silent.Start());
  support::TempFolder data;
  HttpClientOptions slow;
  slow.totalTimeout = 30s;
  // Held by pointer so that its destruction can be timed by itself.
  auto network = std::make_unique<HouseAdNetwork>(silent.url(), data.path, slow);
  std::atomic<int> loads{0};
  std::string error;
  network->Load(AdFormat::Rewarded, "house/rewarded", [&](std::optional<AdCreative> c, std::string e) {
    // The error is stored before the counter goes up, so whoever sees the count of 1 can read the
    // text.
    if (!c) error = e;
    ++loads;
  });
  const auto start = std::chrono::steady_clock::now();
  network->Flush();
  EXPECT_LT(std::chrono::steady_clock::now() - start, HouseAdNetwork::kFlushLimit + 500ms);
  // Flush gives up on the load, but its callback must still have run, once and with an error.
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(error, "The house advert server does not answer");
  const auto end = std::chrono::steady_clock::now();
  // The server is still holding the connection; the destructor has to drop it, not wait for it.
  network.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - end, 300ms);
}

}  // namespace
}  // namespace quorvel
