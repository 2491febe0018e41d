/*
 * Converts a stored layout between JSON text and a record. Parse reads the text, has RecordOk
 * check the value types from the record down through its lines to their colours, and only then
 * converts, so the conversion never meets a number outside 32 bits. Failures are logged and
 * returned as values.
 */
#include "board/LevelGeneratingRecord.h"

#include <cstdint>
#include <initializer_list>
#include <limits>

#include "platform/base/Log.h"

namespace quorvel {
namespace {

bool IsInt32(const Json& v) {
  // Unsigned values are tested first: 18446744073709551615 read as int64_t would become -1 and
  // pass the range test below.
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()};
  if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    return i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
  }
  // Real numbers end here, so even 3.0 is refused.
  return false;
}

// Members that are present must be 32-bit integers (null counts as missing).
bool IntMembersOk(const Json& obj, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    auto it = obj.find(key);
    if (it != obj.end() && !it->is_null() && !IsInt32(*it)) return false;
  }
  return true;
}

bool ColorOk(const Json& line, const char* key) {
  auto it = line.find(key);
  if (it == line.end() || it->is_null()) return true;
  return it->is_object() && IntMembersOk(*it, {"r", "g", "b", "a"});
}

bool LineOk(const Json& line) {
  if (!line.is_object()) return false;
  if (!IntMembersOk(line, {"posX", "posY", "lineLength"})) return false;
  auto h = line.find("isHorizontal");
  if (h != line.end() && !h->is_null() && !h->is_boolean()) return false;
  return ColorOk(line, "color1") && ColorOk(line, "color2");
}

bool RecordOk(const Json& j) {
  if (!j.is_object()) return false;
  if (!IntMembersOk(j, {"puzzleWidth", "puzzleHeight", "lineLength", "timeLimitInSeconds"})) return false;
  auto lines = j.find("lines");
  // A layout without lines is accepted and describes an empty grid.
  if (lines == j.end() || lines->is_null()) return true;
  if (!lines->is_array()) return false;
  for (const Json& line : *lines) {
    // One bad line rejects the whole layout, since dropping it would shift the indices of the
    // lines after it.
    if (!LineOk(line)) return false;
  }
  return true;
}

}  // namespace

std::optional<LevelGeneratingRecord> LevelGeneratingRecord::Parse(const std::string& text) {
  try {
    std::optional<Json> j = ParseJson(text);
    if (!j) {
      Log("[LevelGeneratingRecord][Parse] Not JSON");
      return std::nullopt;
    }
    if (!RecordOk(*j)) {
      Log("[LevelGeneratingRecord][Parse] Wrong value type");
      return std::nullopt;
    }
    return j->get<LevelGeneratingRecord>();
  } catch (const std::exception& e) {
    Log(std::string("[LevelGeneratingRecord][Parse] Exception occurred: ") + e.what());
    return std::nullopt;
  }
}

std::string LevelGeneratingRecord::ToText() const {
  try {
    return DumpJson(Json(*this));
  } catch (const std::exception& e) {
    Log(std::string("[LevelGeneratingRecord][ToText] Exception occurred: ") + e.what());
    // Empty text marks the failure; a JSON object always has at least its braces.
    return {};
  }
}

}  // namespace quorvel
