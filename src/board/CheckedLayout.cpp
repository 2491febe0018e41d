/*
 * Wraps a record only when the generator finds no error in it; otherwise returns the error text.
 */
#include "board/CheckedLayout.h"

#include "board/PuzzleGenerator.h"

namespace quorvel {

std::variant<CheckedLayout, std::string> CheckedLayout::Check(LevelGeneratingRecord record) {
  if (std::optional<std::string> error = PuzzleGenerator::FindRecordError(record)) return *error;
  return CheckedLayout(std::move(record));
}

}  // namespace quorvel
