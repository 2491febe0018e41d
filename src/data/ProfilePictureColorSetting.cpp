/*
 * Converts a picture's colour indices to and from a JSON object with one array per size class.
 * Reading passes each array through ReadIndices, which has ToIndex check every element; a bad one
 * throws out of from_json.
 */
#include "data/ProfilePictureColorSetting.h"

#include <cstdint>
#include <limits>

namespace quorvel {
namespace {

// nlohmann would convert 1e30 or 1.5 to int by a plain cast (undefined or lossy), so
// stored indices are checked to be whole numbers in range before they are taken.
int ToIndex(const Json& e) {
  // Tested first because is_number_integer() also accepts unsigned values: 18446744073709551615
  // read as int64 would become -1 and pass the range check below.
  if (e.is_number_unsigned()) {
    if (e.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      return static_cast<int>(e.get<std::uint64_t>());
    }
  } else if (e.is_number_integer()) {
    const std::int64_t v = e.get<std::int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
  }
  // Reached by strings, out-of-range integers and all floating-point values, even 2.0.
  throw nlohmann::json::type_error::create(302, "colour index must be a 32-bit integer", &e);
}

void ReadIndices(const Json& j, const char* key, std::vector<int>& out) {
  auto it = j.find(key);
  // A missing or null key leaves the target array as it was, so it is not an error.
  if (it == j.end() || it->is_null()) return;
  if (!it->is_array()) throw nlohmann::json::type_error::create(302, "array expected", &*it);
  // Collected separately so that a throw on a later element leaves out untouched.
  std::vector<int> values;
  values.reserve(it->size());
  for (const Json& e : *it) values.push_back(ToIndex(e));
  out = std::move(values);
}

}  // namespace

ProfilePictureColorSetting::ProfilePictureColorSetting(const std::vector<int>& colorSetting_S,
                                                       const std::vector<int>& colorSetting_M,
                                                       const std::vector<int>& colorSetting_L)
    : colorSetting_S(colorSetting_S), colorSetting_M(colorSetting_M), colorSetting_L(colorSetting_L) {}

void to_json(Json& j, const ProfilePictureColorSetting& t) {
  j = Json::object();
  j["colorSetting_S"] = t.colorSetting_S;
  j["colorSetting_M"] = t.colorSetting_M;
  j["colorSetting_L"] = t.colorSetting_L;
}

// Arrays are replaced one at a time: if colorSetting_M throws, colorSetting_S already holds the
// new values.
void from_json(const Json& j, ProfilePictureColorSetting& t) {
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, "object expected", &j);
  ReadIndices(j, "colorSetting_S", t.colorSetting_S);
  ReadIndices(j, "colorSetting_M", t.colorSetting_M);
  ReadIndices(j, "colorSetting_L", t.colorSetting_L);
}

}  // namespace quorvel
