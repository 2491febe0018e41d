// The server's own files: the house adverts' catalogue (--ads) and the remote values
// (--config). The first byte picks which. An accepted catalogue holds only well-formed
// units and creatives; accepted values always give the same version and a JSON body.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ConfigSource.h"
#include "RequestValidator.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

void Catalogue(const std::string& text) {
  std::vector<quorvel::AdUnit> units;
  std::vector<quorvel::AdCreativeRecord> creatives;
  std::string error;
  const bool ok = quorvel::RequestValidator::ParseAdCatalogue(text, units, creatives, error);
  Check(ok == error.empty());
  if (!ok) return;
  for (const auto& unit : units) {
    Check(quorvel::RequestValidator::IsAdUnitId(unit.id) && quorvel::RequestValidator::IsAdFormat(unit.format));
  }
  for (const auto& c : creatives) Check(c.videoSeconds >= 1 && c.videoSeconds <= 120);
}

void Values(const std::string& text) {
  std::string error;
  const auto snapshot = quorvel::ConfigSource::FromText(text, error);
  Check(snapshot.has_value() == error.empty());
  if (!snapshot) return;
  const auto body = nlohmann::json::parse(snapshot->body, nullptr, false);
  Check(body.is_object() && body.value("version", "") == snapshot->version && body["values"].is_object());
  std::string again;
  Check(quorvel::ConfigSource::FromText(text, again)->version == snapshot->version);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2) {
    Catalogue(input);
  } else {
    Values(input);
  }
  return 0;
}
