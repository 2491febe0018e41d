#pragma once
// A stored layout whose insertions were checked, one by one, to fit its grid. Only
// Check makes one, so whoever holds a CheckedLayout builds its board without asking
// again.
#include <string>
#include <utility>
#include <variant>

#include "board/LevelGeneratingRecord.h"

namespace quorvel {

class CheckedLayout {
 public:
  // The layout, or why an insertion leaves its grid.
  static std::variant<CheckedLayout, std::string> Check(LevelGeneratingRecord record);

  const LevelGeneratingRecord& record() const { return record_; }

 private:
  explicit CheckedLayout(LevelGeneratingRecord record) : record_(std::move(record)) {}

  LevelGeneratingRecord record_;
};

}  // namespace quorvel
