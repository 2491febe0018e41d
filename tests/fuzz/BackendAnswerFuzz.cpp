// An answer of the backend as the game reads it: as the remote configuration, as a
// server function's reply carrying the server's time, and as a house advert's load.
// Whatever the server sends, nothing breaks, a believed time lies in the sane window
// and a creative's values stay in their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/adnetwork/HouseAdNetwork.h"
#include "platform/base/Log.h"
#include "platform/cloud/HttpCloud.h"
#include "platform/cloud/RemoteConfigStore.h"
#include "protocol/ServerTime.h"
#include "shop/ServerTimeRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvel;
  static const bool quiet = (LogSettings::SetEchoToStderr(false), true);
  (void)quiet;
  const std::string body(reinterpret_cast<const char*>(data), size);

  auto config = HttpCloud::ParseConfigAnswer(body);
  if (auto* answer = std::get_if<HttpCloud::ConfigAnswer>(&config)) {
    for (char c : answer->version)
      if (c <= ' ' || c >= 127 || c == '"') std::abort();  // it would go back in a header
    RemoteConfigStore store;
    store.SetFetched(answer->values, answer->version, RemoteConfigStore::Clock::now());
    store.Activate();
    for (const auto& [key, value] : answer->values)
      if (store.Get(key) != value) std::abort();
  }

  ServerTimeRequest request;
  request.Send([&](std::function<void(ServerTimeRequest::Reply)> done) { done(HttpCloud::ParseFunctionAnswer(body)); });
  const int64_t t = request.timestamp();
  if (t != -1 && !ServerTime::IsSane(t)) std::abort();
  if ((t != -1) != (request.status() == ServerTimeRequest::kSucceeded)) std::abort();

  std::string error;
  if (const std::optional<AdCreative> c = HouseAdNetwork::ParseLoadAnswer(body, error)) {
    if (c->colorTop > 0xFFFFFF || c->colorBottom > 0xFFFFFF) std::abort();
    if (!(c->videoSeconds >= 1 && c->videoSeconds <= 120)) std::abort();
    if (c->callToAction.empty() || !error.empty()) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
