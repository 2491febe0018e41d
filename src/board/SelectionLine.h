#pragma once
// A straight selection: start is the cell where the press began; start and end share
// a column or a row and the selection is every cell between them, both included.
#include "board/IntPos.h"

namespace quorvel {

struct SelectionLine {
  IntPos start;
  IntPos end;

  bool operator==(const SelectionLine&) const = default;
};

}  // namespace quorvel
