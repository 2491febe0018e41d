#pragma once
// The "shop" section of the state dump: which shop screens are open, the balances
// they show, the day's offers and whether the main shop is still waiting for the
// server's time.
#include "platform/base/Json.h"

namespace quorvel {

struct ShopScreens;

class ShopStateDump {
 public:
  static Json Dump(const ShopScreens& screens);
};

}  // namespace quorvel
