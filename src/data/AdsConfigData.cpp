/*
 * Turns the advert configuration into JSON text and back; bad syntax, which ParseJson reports by
 * an empty result, becomes the library's parse_error, so callers catch one exception family.
 */
#include "data/AdsConfigData.h"

namespace quorvel {

std::string AdsConfigData::ToJsonText(const std::optional<AdsConfigData>& config) {
  if (!config) return "";
  return DumpJson(Json(*config));
}

std::optional<AdsConfigData> AdsConfigData::FromJsonText(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const std::optional<Json> j = ParseJson(text);
  if (!j) throw nlohmann::json::parse_error::create(101, 0, "not JSON", nullptr);
  return j->get<AdsConfigData>();
}

}  // namespace quorvel
