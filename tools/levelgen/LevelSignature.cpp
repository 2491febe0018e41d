/*
 * Turns a board into a text that depends only on its size and on which cells share a line, so
 * boards compare as plain strings.
 */
#include "levelgen/LevelSignature.h"

#include <algorithm>
#include <map>

namespace quorvel {

std::string LevelSignature::Scan(const Grid<PuzzleCell>& board, bool mirrored) {
  // Lines are renamed in the order the scan meets them, so only the shape counts.
  std::map<int, int> names;
  std::string text = std::to_string(board.width()) + "x" + std::to_string(board.height()) + ":";
  for (int i = 0; i < board.width(); ++i) {
    const int x = mirrored ? board.width() - 1 - i : i;
    for (int y = 0; y < board.height(); ++y) {
      const int line = board.at(x, y).innerIndex;
      if (line < 0) {
        text += ".";
        continue;
      }
      auto [it, added] = names.emplace(line, static_cast<int>(names.size()));
      text += std::to_string(it->second) + ",";
    }
    text += "|";
  }
  return text;
}

std::string LevelSignature::Of(const Grid<PuzzleCell>& board) {
  return std::min(Scan(board, false), Scan(board, true));
}

}  // namespace quorvel
