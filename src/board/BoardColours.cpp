/*
 * Turns a puzzle grid into palette input in three passes: collect each line's colours, order them
 * along their gradient, then list neighbouring cells that belong to different lines. A contact
 * names a cell by its position in the ordered line, so the second pass must be finished before the
 * third. A line without cells still gets an empty entry, which keeps line numbers usable as
 * indexes.
 */
#include "board/BoardColours.h"

#include <algorithm>
#include <tuple>

namespace quorvel {
namespace {

int Distance2(PackedColor a, PackedColor b) {
  const int r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
  return r * r + g * g + bl * bl;
}

bool Before(PackedColor a, PackedColor b) { return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b); }

// The cells' colours in gradient order: a gradient's cells lie on a straight run in
// RGB, so its ends are the farthest pair and the rest follow by distance.
std::vector<PackedColor> Ordered(std::vector<PackedColor> colours) {
  if (colours.size() < 2) return colours;
  size_t endA = 0, endB = 0;
  int farthest = -1;
  for (size_t i = 0; i < colours.size(); ++i) {
    for (size_t j = i + 1; j < colours.size(); ++j) {
      const int d = Distance2(colours[i], colours[j]);
      // Starting from -1 lets a pair of equal colours, at distance 0, be picked; on a tie the
      // first pair found stays.
      if (d > farthest) std::tie(farthest, endA, endB) = std::tuple(d, i, j);
    }
  }
  // A copy, since the sort moves the elements while its comparison reads this colour. Red values
  // 30, 10, 40, 20 with equal green and blue have the ends 10 and 40, and sort by squared
  // distances 0, 100, 400, 900.
  const PackedColor first = Before(colours[endB], colours[endA]) ? colours[endB] : colours[endA];
  // A total order (equal colours are alike), so a plain sort is deterministic.
  std::sort(colours.begin(), colours.end(), [&](PackedColor a, PackedColor b) {
    const int da = Distance2(a, first), db = Distance2(b, first);
    return da != db ? da < db : Before(a, b);
  });
  return colours;
}

}  // namespace

BoardColours::Built BoardColours::FromGrid(const Grid<PuzzleCell>& grid, int lineCount) {
  Built built;
  built.board.background = background;
  if (lineCount <= 0) return built;
  std::vector<std::vector<PackedColor>> found(static_cast<size_t>(lineCount));
  for (int x = 0; x < grid.width(); ++x) {
    for (int y = 0; y < grid.height(); ++y) {
      const PuzzleCell& c = grid.at(x, y);
      if (c.innerIndex >= 0 && c.innerIndex < lineCount) found[static_cast<size_t>(c.innerIndex)].push_back(c.color);
    }
  }
  for (int line = 0; line < lineCount; ++line) {
    std::vector<Srgb> seen;
    std::vector<PuzzleCell> cells;
    for (PackedColor c : Ordered(found[static_cast<size_t>(line)])) {
      seen.push_back(ToSrgb(c));
      cells.emplace_back(c, line);
    }
    built.board.lines.push_back(std::move(seen));
    built.cells.push_back(std::move(cells));
  }
  auto positionOf = [&](const PuzzleCell& c) {
    const std::vector<PuzzleCell>& line = built.cells[static_cast<size_t>(c.innerIndex)];
    // The search returns the first match, so cells of a line that compare equal share one
    // position.
    return static_cast<int>(std::find(line.begin(), line.end(), c) - line.begin());
  };
  auto touch = [&](const PuzzleCell& p, const PuzzleCell& q) {
    if (p.innerIndex < 0 || q.innerIndex < 0 || p.innerIndex == q.innerIndex) return;
    if (p.innerIndex >= lineCount || q.innerIndex >= lineCount) return;
    built.board.contacts.push_back({p.innerIndex, positionOf(p), q.innerIndex, positionOf(q)});
  };
  for (int x = 0; x < grid.width(); ++x) {
    for (int y = 0; y < grid.height(); ++y) {
      // Looking only right and up visits each shared side once.
      if (x + 1 < grid.width()) touch(grid.at(x, y), grid.at(x + 1, y));
      if (y + 1 < grid.height()) touch(grid.at(x, y), grid.at(x, y + 1));
    }
  }
  return built;
}

}  // namespace quorvel
