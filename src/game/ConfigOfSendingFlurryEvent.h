#pragma once
// The window of levels whose results ("LevelFinished", "LevelFailed") go to
// analytics. -1 in either bound: no window.
#include <optional>
#include <string>

namespace quorvel {

class ConfigOfSendingFlurryEvent {
 public:
  int finishLevelMin = -1;
  int finishLevelMax = -1;

  ConfigOfSendingFlurryEvent() = default;
  ConfigOfSendingFlurryEvent(int finishLevelMin_, int finishLevelMax_)
      : finishLevelMin(finishLevelMin_), finishLevelMax(finishLevelMax_) {}

  bool Holds(int level) const;

  // {"finishLevelMin":N,"finishLevelMax":M}; the empty text gives none. A missing
  // member stays -1. Throws on text that is not such an object.
  static std::optional<ConfigOfSendingFlurryEvent> Parse(const std::string& text);
};

}  // namespace quorvel
