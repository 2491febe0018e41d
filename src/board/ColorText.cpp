/*
 * Reads six hexadecimal digits as three two-character groups, each parsed on its own, and falls
 * back to opaque white if one of them fails. GetColor32FromString runs the same parse and then
 * narrows the channels to bytes.
 */
#include "board/ColorText.h"

#include <optional>
#include <string_view>

#include "platform/base/Log.h"

namespace quorvel {
namespace {

constexpr IntColor kOpaqueWhite{255, 255, 255, 255};

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A two-character group; blanks around the digits are tolerated, nothing else.
std::optional<int> ParseGroup(std::string_view group) {
  while (!group.empty() && IsBlank(group.front())) group.remove_prefix(1);
  while (!group.empty() && IsBlank(group.back())) group.remove_suffix(1);
  if (group.empty()) return std::nullopt;
  int value = 0;
  for (char c : group) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    // The group 5D gives 5, then 5 * 16 + 13 = 93; a digit beside a blank counts as its own value.
    value = value * 16 + d;
  }
  return value;
}

}  // namespace

IntColor ColorText::GetRGBVectorFromString(const std::string& colorStr) {
  const size_t start = (!colorStr.empty() && colorStr[0] == '#') ? 1 : 0;
  // This keeps every substr inside the text. "#5D5F84" has 7 characters and start 1, so it passes
  // and gives 93, 95 and 132.
  if (colorStr.size() >= start + 6) {
    const std::string_view s(colorStr);
    const auto r = ParseGroup(s.substr(start, 2));
    const auto g = ParseGroup(s.substr(start + 2, 2));
    const auto b = ParseGroup(s.substr(start + 4, 2));
    if (r && g && b) return IntColor{*r, *g, *b, 255};
  }
  Log("[CommonFunctions][GetRGBVectorFromString] Parse failed");
  return kOpaqueWhite;
}

PackedColor ColorText::GetColor32FromIntColor(const IntColor& ic) {
  // Masking wraps instead of clamping: 256 becomes 0 and 300 becomes 44.
  return PackedColor{static_cast<uint8_t>(ic.r & 0xFF), static_cast<uint8_t>(ic.g & 0xFF),
                     static_cast<uint8_t>(ic.b & 0xFF), static_cast<uint8_t>(ic.a & 0xFF)};
}

PackedColor ColorText::GetColor32FromString(const std::string& colorStr) {
  return GetColor32FromIntColor(GetRGBVectorFromString(colorStr));
}

}  // namespace quorvel
