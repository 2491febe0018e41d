#include "platform/Json.h"

namespace quorvel {

std::optional<Json> ParseJson(const std::string& text) {
  Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

std::string DumpJson(const Json& j) {
  // Invalid UTF-8 in a string must not throw out of a save path.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace quorvel
