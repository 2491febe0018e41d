#pragma once
// Hexadecimal colour texts ("#5D5F84"). These are the common helpers the shop, the
// rewards panel and the profile pictures use too; CommonFunctions forwards to them,
// which is why their log lines carry its name.
#include <string>

#include "board/IntColor.h"
#include "board/PackedColor.h"

namespace quorvel {

class ColorText {
 public:
  // "#RRGGBB" or "RRGGBB"; anything after the sixth digit is ignored; alpha is 255.
  // Never fails: a text that does not parse gives opaque white and one log line.
  static IntColor GetRGBVectorFromString(const std::string& colorStr);
  // Each channel's low 8 bits.
  static PackedColor GetColor32FromIntColor(const IntColor& ic);
  static PackedColor GetColor32FromString(const std::string& colorStr);
};

}  // namespace quorvel
