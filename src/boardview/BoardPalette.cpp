/*
 * Searches for a palette for the whole board once, in Build, then answers each lookup from two
 * maps: first by line index and colour, then by colour alone, with a plain remap as the last
 * resort. Results carry the caller's alpha, not the stored 255.
 */
#include "boardview/BoardPalette.h"

#include "board/BoardColours.h"
#include "colour/AssistPalette.h"
#include "colour/ColourAssist.h"

namespace quorvel {
namespace {

// Alpha is zeroed so that cells differing only in opacity share one key.
uint32_t Rgb(PackedColor c) { return PackedColor{c.r, c.g, c.b, 0}.Packed(); }
PackedColor Packed(Srgb c, uint8_t alpha) { return PackedColor{c.r, c.g, c.b, alpha}; }

}  // namespace

void BoardPalette::Clear(Vision vision) {
  vision_ = vision;
  byCell_.clear();
  byColour_.clear();
}

void BoardPalette::Build(const Grid<PuzzleCell>& grid, int lineCount, Vision vision) {
  Clear(vision);
  // Both maps stay empty here, because Drawn returns the source colour before any lookup.
  if (vision == Vision::Normal) return;
  const BoardColours::Built built = BoardColours::FromGrid(grid, lineCount);
  const std::vector<std::vector<Srgb>> drawn = AssistPalette::Search(vision, built.board);
  for (size_t line = 0; line < built.cells.size(); ++line) {
    for (size_t p = 0; p < built.cells[line].size() && p < drawn[line].size(); ++p) {
      const PuzzleCell& cell = built.cells[line][p];
      const PackedColor out = Packed(drawn[line][p], 255);
      byCell_[{cell.innerIndex, Rgb(cell.color)}] = out;
      // If two lines share a source colour, the earlier line's answer is kept here, while byCell_
      // can hold one for each line index.
      byColour_.try_emplace(Rgb(cell.color), out);
    }
  }
}

PackedColor BoardPalette::Drawn(const PuzzleCell& cell) const {
  if (vision_ == Vision::Normal) return cell.color;
  auto it = byCell_.find({cell.innerIndex, Rgb(cell.color)});
  if (it != byCell_.end()) return PackedColor{it->second.r, it->second.g, it->second.b, cell.color.a};
  return Drawn(cell.color);
}

PackedColor BoardPalette::Drawn(PackedColor colour) const {
  if (vision_ == Vision::Normal) return colour;
  auto it = byColour_.find(Rgb(colour));
  if (it != byColour_.end()) return PackedColor{it->second.r, it->second.g, it->second.b, colour.a};
  return Packed(ColourAssist::Remap(vision_, BoardColours::ToSrgb(colour)), colour.a);
}

}  // namespace quorvel
