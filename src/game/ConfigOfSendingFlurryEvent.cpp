/*
 * Reads the level window from JSON text and tests levels against it.
 */
#include "game/ConfigOfSendingFlurryEvent.h"

#include <stdexcept>

#include "platform/base/Json.h"

namespace quorvel {

// Both ends belong to the window: with 5 and 10, level 10 holds and 11 does not.
bool ConfigOfSendingFlurryEvent::Holds(int level) const {
  return finishLevelMin != -1 && finishLevelMax != -1 && finishLevelMin <= level && level <= finishLevelMax;
}

std::optional<ConfigOfSendingFlurryEvent> ConfigOfSendingFlurryEvent::Parse(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::optional<Json> j = ParseJson(text);
  // An empty parse result and valid JSON such as [1,2] both throw.
  if (!j || !j->is_object()) throw std::invalid_argument("not a JSON object");
  ConfigOfSendingFlurryEvent config;
  if (j->contains("finishLevelMin")) JsonRead((*j)["finishLevelMin"], config.finishLevelMin);
  if (j->contains("finishLevelMax")) JsonRead((*j)["finishLevelMax"], config.finishLevelMax);
  return config;
}

}  // namespace quorvel
