#pragma once
// JSON for records: members keep field order, text has no white space, and a
// member missing from the text keeps the record's default value.
#include <nlohmann/json.hpp>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace quorvel {

using Json = nlohmann::ordered_json;

// Deeper nesting than any of our formats uses is refused.
inline constexpr size_t kMaxJsonDepth = 64;

// Parses text in time linear in its size; nullopt on any syntax error, nesting deeper
// than kMaxJsonDepth or lack of memory (never throws). Members keep the written order;
// of a repeated key the last value counts.
std::optional<Json> ParseJson(const std::string& text);

// Adds a member to an object without looking for an existing one: for keys known to be
// new (they come from a map), where j[key] would search the whole object each time.
void AppendMember(Json& object, std::string key, Json value);

// Serialises without white space.
std::string DumpJson(const Json& j);

// Reads one member. Numbers must fit the field: converting 1e300 or 2.5 into an
// int would be undefined or silently wrong, so such text is refused like a wrong type.
template <typename T>
void JsonRead(const Json& j, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    out = j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer())
      throw nlohmann::json::type_error::create(302, "whole number expected", &j);
    if (j.is_number_unsigned()) {
      const auto v = j.get<unsigned long long>();
      if (v > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
        throw nlohmann::json::out_of_range::create(406, "number out of range", &j);
    } else {
      const auto v = j.get<long long>();
      if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
          (v > 0 && static_cast<unsigned long long>(v) > static_cast<unsigned long long>(std::numeric_limits<T>::max())))
        throw nlohmann::json::out_of_range::create(406, "number out of range", &j);
    }
    out = j.get<T>();
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) throw nlohmann::json::type_error::create(302, "number expected", &j);
    const double v = j.get<double>();
    if (v > static_cast<double>(std::numeric_limits<T>::max()) || v < -static_cast<double>(std::numeric_limits<T>::max()))
      throw nlohmann::json::out_of_range::create(406, "number out of range", &j);
    out = static_cast<T>(v);
  } else {
    j.get_to(out);
  }
}

template <typename T>
void JsonRead(const Json& j, std::vector<T>& out) {
  if (!j.is_array()) throw nlohmann::json::type_error::create(302, "array expected", &j);
  std::vector<T> items(j.size());
  for (size_t i = 0; i < j.size(); ++i) JsonRead(j[i], items[i]);
  out = std::move(items);
}

}  // namespace quorvel

#define QUORVEL_JSON_TO_(field) j[#field] = t.field;
#define QUORVEL_JSON_FROM_(field) \
  if (auto it = j.find(#field); it != j.end() && !it->is_null()) ::quorvel::JsonRead(*it, t.field);

// Declares to_json/from_json for a record of public, default-constructible fields.
// Use at namespace scope next to the record. from_json throws nlohmann::json::exception
// on a member of the wrong type; callers that parse outside input catch it.
#define QUORVEL_JSON_RECORD(Type, ...)                                                   \
  inline void to_json(::quorvel::Json& j, const Type& t) {                               \
    j = ::quorvel::Json::object();                                                       \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUORVEL_JSON_TO_, __VA_ARGS__))             \
  }                                                                                      \
  inline void from_json(const ::quorvel::Json& j, Type& t) {                             \
    if (!j.is_object()) throw ::nlohmann::json::type_error::create(302, "object expected", &j); \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUORVEL_JSON_FROM_, __VA_ARGS__))           \
  }
