#pragma once
// JSON for records: members keep field order, text has no white space, and a
// member missing from the text keeps the record's default value.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace quorvel {

using Json = nlohmann::ordered_json;

// Parses text; nullopt on any syntax error (never throws).
std::optional<Json> ParseJson(const std::string& text);

// Serialises without white space.
std::string DumpJson(const Json& j);

}  // namespace quorvel

#define QUORVEL_JSON_TO_(field) j[#field] = t.field;
#define QUORVEL_JSON_FROM_(field) \
  if (auto it = j.find(#field); it != j.end() && !it->is_null()) it->get_to(t.field);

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
