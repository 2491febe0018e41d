#pragma once
// The display's size in pixels and its density, as SDL reports them.
#include "platform/PhoneSystem.h"

namespace quorvel {

class SdlScreenMetrics {
 public:
  // Throws when SDL's video system is not running or cannot tell.
  static ScreenMetrics Query();
};

}  // namespace quorvel
