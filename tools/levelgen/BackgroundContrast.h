#pragma once
// Keeps every cell of a layout clearly apart from the game's cream background
// (#FFF8EC): a cell within a few units of it reads as a hole in the board. The
// distance is CIEDE2000 (sRGB, D65 white), and every cell of every line is measured
// as the board shades it.
#include <optional>
#include <string>
#include <vector>

#include "board/LevelGeneratingRecord.h"
#include "board/PackedColor.h"

namespace quorvel {

struct CellContrast {
  int line = -1;  // index in the layout's lines
  int cell = -1;  // position along the line, 0 at color1
  PackedColor color;
  double deltaE = 0;
};

class BackgroundContrast {
 public:
  static constexpr PackedColor background{0xFF, 0xF8, 0xEC, 0xFF};
  static constexpr double minDeltaE = 12;

  // CIEDE2000.
  static double DeltaE(PackedColor a, PackedColor b);
  // The cell nearest to the background; nullopt for a layout without cells.
  static std::optional<CellContrast> Closest(const LevelGeneratingRecord& record);
  // One problem for each line with a cell nearer than minDeltaE, naming its nearest cell.
  static std::vector<std::string> Problems(const LevelGeneratingRecord& record);
  // "#RRGGBB".
  static std::string Hex(PackedColor color);

 private:
  // The nearest cell of one line.
  static CellContrast ClosestOfLine(const LevelGeneratingRecord& record, int line);
};

}  // namespace quorvel
