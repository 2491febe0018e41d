/*
 * Fetches adverts from the backend over HTTP and reports impressions and clicks back to it. Two
 * threads share the work: worker_ makes the requests and runs the load callbacks, while events_
 * runs delivered events and the callback of Initialize, so a slow server does not hold those up. A
 * load's answer becomes either a creative or an error text, and its impression id travels in the
 * creative's token until Report sends it back.
 */
#include "platform/adnetwork/HouseAdNetwork.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/cloud/HttpCloud.h"
#include "platform/cloud/InstallId.h"
#include "platform/cloud/WorkerThread.h"

namespace quorvel {
namespace {

// "#RRGGBB" as 0xRRGGBB; a malformed colour falls back to the slate of the palette.
unsigned ColorOf(const Json& creative, const char* name, unsigned fallback) {
  const auto it = creative.find(name);
  if (it == creative.end() || !it->is_string()) return fallback;
  const std::string text = it->get<std::string>();
  // Six hex digits exactly: no sign or space that a number parser would let through.
  if (text.size() != 7 || text[0] != '#' ||
      !std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
    return fallback;
  // The check above leaves only hex digits, so stoul cannot throw: "#5D5F84" gives 0x5D5F84.
  return static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16));
}

// A missing field and one that is not a string both give "", so callers need only test for empty.
std::string TextOf(const Json& j, const char* name) {
  const auto it = j.find(name);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

HouseAdNetwork::HouseAdNetwork(std::string baseUrl, const std::filesystem::path& dataDir, HttpClientOptions http)
    : http_(std::move(baseUrl), std::move(http)),
      installId_(InstallId::LoadOrCreate(dataDir / HttpCloud::kInstallIdFile)),
      worker_(std::make_unique<WorkerThread>("house-ads")),
      events_(std::make_unique<WorkerThread>("house-ad-events")) {}

HouseAdNetwork::~HouseAdNetwork() {
  // Cancelling first keeps a pending request from holding up the worker's end. The worker goes
  // before events_, because a load finishing on it may still deliver an event.
  http_.Cancel();
  worker_.reset();
  events_.reset();
}

void HouseAdNetwork::Initialize(std::function<void()> done) {
  events_->Post([done = std::move(done)] {
    if (done) done();
  });
}

void HouseAdNetwork::Load(AdFormat format, const std::string& adUnitId, LoadDone done) {
  const std::string body =
      DumpJson(Json{{"installId", installId_}, {"adUnitId", adUnitId}, {"format", AdFormatName(format)}});
  worker_->Post([this, body, done = std::move(done)] {
    // With nobody to receive the advert, no request is made.
    if (!done) return;
    const HttpReply reply = http_.Post("/v1/ads/load", body);
    if (reply.status != 200) {
      done(std::nullopt, reply.status == 0 ? "The house advert server does not answer"
                                           : "The house advert server answered " + std::to_string(reply.status));
      return;
    }
    std::string error;
    std::optional<AdCreative> creative = ParseLoadAnswer(reply.body, error);
    done(std::move(creative), error);
  });
}

std::optional<AdCreative> HouseAdNetwork::ParseLoadAnswer(const std::string& body, std::string& error) {
  const std::optional<Json> j = ParseJson(body);
  if (!j || !j->is_object()) {
    error = "The house advert server answered 200";
    return std::nullopt;
  }
  const auto fill = j->find("fill");
  const auto creative = j->find("creative");
  // Types are tested before values are read, so odd JSON ends as no fill rather than an exception.
  // Only a true fill with a creative object passes.
  if (fill == j->end() || !fill->is_boolean() || !fill->get<bool>() || creative == j->end() || !creative->is_object()) {
    error = TextOf(*j, "error");
    if (error.empty()) error = "No fill";
    return std::nullopt;
  }
  AdCreative c;
  c.id = TextOf(*creative, "id");
  c.title = TextOf(*creative, "title");
  c.tagline = TextOf(*creative, "tagline");
  c.callToAction = TextOf(*creative, "callToAction");
  // TextOf has just overwritten the struct's default, so it is put back here.
  if (c.callToAction.empty()) c.callToAction = "Play now";
  c.link = TextOf(*creative, "link");
  c.colorTop = ColorOf(*creative, "colorTop", c.colorTop);
  c.colorBottom = ColorOf(*creative, "colorBottom", c.colorBottom);
  // Only whole numbers are taken: 0 becomes 1 and 500 becomes 120, while 12.5 or a missing field
  // keeps the default of 15.
  const auto seconds = creative->find("videoSeconds");
  if (seconds != creative->end() && seconds->is_number_integer()) {
    // As a double: a number beyond 64 signed bits still clamps to the top, not wraps.
    c.videoSeconds = static_cast<float>(std::clamp(seconds->get<double>(), 1.0, 120.0));
  }
  // Read from the answer's top level, not from the creative object.
  c.token = TextOf(*j, "impressionId");
  error.clear();
  return c;
}

void HouseAdNetwork::Report(AdFormat, const std::string&, const AdCreative& creative, AdReport report) {
  // Without an impression id the server could not match the report to a load.
  if (creative.token.empty()) return;
  const std::string body =
      DumpJson(Json{{"installId", installId_}, {"impressionId", creative.token}, {"kind", AdReportName(report)}});
  worker_->Post([this, body] {
    const HttpReply reply = http_.Post("/v1/ads/events", body);
    if (reply.status != 200) {
      Log("[HouseAdNetwork][Report] Not recorded (" + std::to_string(reply.status) + "): " +
          (reply.status == 0 ? reply.error : reply.body));
    }
  });
}

void HouseAdNetwork::Deliver(std::function<void()> event) { events_->Post(std::move(event)); }

// A server that does not answer holds the flush (and the exit) no longer than kFlushLimit.
void HouseAdNetwork::Flush() {
  // If the limit passes, the request is cancelled so that the second drain can finish. Events are
  // drained last, since finishing loads may add some.
  if (!worker_->Drain(kFlushLimit)) {
    http_.Cancel();
    worker_->Drain();
  }
  events_->Drain();
}

}  // namespace quorvel
