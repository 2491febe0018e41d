#pragma once
// The colour-vision assist's palette for one board: the colours to draw each line's
// cells in so that a viewer with the given dichromacy keeps the distinctions a viewer
// with normal vision has on that board. What counts is the board's smallest
// distinction (CIEDE2000): the steps within a line, two touching cells of different
// lines, a cell against the background. Lines are redrawn one at a time, each as a
// gradient between two new end colours (so it still reads in order), the one that
// falls shortest first, until every distinction reaches the share asked for of the
// smallest one under normal vision, or nothing helps. Deterministic and quick enough
// to run when a board is built.
#include <cstdint>
#include <vector>

#include "colour/ColourMaths.h"
#include "colour/VisionSimulation.h"

namespace quorvel {

struct PaletteContact {
  int lineA = 0, posA = 0, lineB = 0, posB = 0;  // (line, position along it) each
};

struct PaletteBoard {
  std::vector<std::vector<Srgb>> lines;  // each line's cells, position 0 first
  std::vector<PaletteContact> contacts;
  Srgb background{0xFF, 0xF8, 0xEC};
};

class AssistPalette {
 public:
  static constexpr double kShare = 0.8;

  // drawn[line][position]; the board's own colours for Normal.
  static std::vector<std::vector<Srgb>> Search(Vision vision, const PaletteBoard& board);
  // The smallest distinction of cells drawn as drawn, seen by viewer.
  static double Smallest(Vision viewer, const PaletteBoard& board, const std::vector<std::vector<Srgb>>& drawn);
  // Cells of a gradient between two end colours, in the board's own integer rule.
  static std::vector<Srgb> Gradient(Srgb first, Srgb last, int length);
  // Whether b lies between a and c: nearer to each of them than they are to each other.
  static bool Between(const Lab& a, const Lab& b, const Lab& c);
};

}  // namespace quorvel
