/*
 * Measures how far each shaded cell of a layout lies from the background colour. ClosestOfLine
 * finds the nearest cell of one line; Closest reduces those results to one for the layout, while
 * Problems turns each result under minDeltaE into a message.
 */
#include "levelgen/BackgroundContrast.h"

#include <cmath>
#include <cstdio>

#include "board/PuzzleGenerator.h"
#include "colour/ColourMaths.h"

namespace quorvel {
namespace {

std::string Fixed1(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

}  // namespace

// Alpha plays no part in the distance.
double BackgroundContrast::DeltaE(PackedColor a, PackedColor b) {
  return ColourMaths::DeltaE2000(Srgb{a.r, a.g, a.b}, Srgb{b.r, b.g, b.b});
}

std::string BackgroundContrast::Hex(PackedColor color) {
  // Exactly "#", six digits and the terminating zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", color.r, color.g, color.b);
  return text;
}

CellContrast BackgroundContrast::ClosestOfLine(const LevelGeneratingRecord& record, int line) {
  const LevelGeneratingLine& l = record.lines[static_cast<size_t>(line)];
  CellContrast closest;
  for (int cell = 0; cell < l.lineLength; ++cell) {
    const PackedColor color = PuzzleGenerator::getColorFromPos(l.color1, l.color2, l.lineLength, cell);
    const double deltaE = DeltaE(color, background);
    // The initial cell of -1 marks that nothing has been measured, and survives for a line without
    // cells; both callers test for it. Equal distances keep the earlier cell.
    if (closest.cell < 0 || deltaE < closest.deltaE) closest = CellContrast{line, cell, color, deltaE};
  }
  return closest;
}

std::optional<CellContrast> BackgroundContrast::Closest(const LevelGeneratingRecord& record) {
  std::optional<CellContrast> closest;
  for (int line = 0; line < static_cast<int>(record.lines.size()); ++line) {
    const CellContrast c = ClosestOfLine(record, line);
    if (c.cell >= 0 && (!closest || c.deltaE < closest->deltaE)) closest = c;
  }
  return closest;
}

std::vector<std::string> BackgroundContrast::Problems(const LevelGeneratingRecord& record) {
  std::vector<std::string> problems;
  for (int line = 0; line < static_cast<int>(record.lines.size()); ++line) {
    const CellContrast c = ClosestOfLine(record, line);
    if (c.cell < 0 || c.deltaE >= minDeltaE) continue;
    // The distance is cut, not rounded, to one decimal: 11.96 would round to 12.0 and seem to meet
    // the limit of 12.0, but is shown as 11.9.
    problems.push_back("line " + std::to_string(line) + ", cell " + std::to_string(c.cell) + ": " + Hex(c.color) +
                       " is only ΔE " + Fixed1(std::floor(c.deltaE * 10) / 10) + " from the background " + Hex(background) +
                       " (CIEDE2000, at least " + Fixed1(minDeltaE) + ")");
  }
  return problems;
}

}  // namespace quorvel
