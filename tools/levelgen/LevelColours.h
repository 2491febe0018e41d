#pragma once
// A level's colours as the player judges them, all in CIEDE2000: the steps between
// neighbouring cells of one line, the touching cells of different lines on the board
// as it opens, and every cell against the board's cream background. Measured for a
// viewer (normal vision or a simulated dichromacy) with the colour-vision assist off
// or on.
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "board/LevelGeneratingRecord.h"
#include "board/PackedColor.h"
#include "colour/AssistPalette.h"
#include "colour/ColourMaths.h"
#include "colour/VisionSimulation.h"

namespace quorvel {

struct Distinctions {
  static constexpr double none = std::numeric_limits<double>::infinity();
  double step = none;        // two neighbouring cells of one line
  double contact = none;     // two touching cells of different lines
  double background = none;  // a cell and the background
  int outOfOrder = 0;        // middle cells of a line not between their neighbours
  double smallest() const { return std::min(step, std::min(contact, background)); }
};

// Two touching cells: (line, position along the line) each.
struct CellContact {
  int lineA = 0, posA = 0, lineB = 0, posB = 0;
  bool operator==(const CellContact&) const = default;
};

class LevelColours {
 public:
  static constexpr Srgb background{0xFF, 0xF8, 0xEC};

  // Nothing is measured for a record that does not fit its grid (contacts stay empty).
  explicit LevelColours(const LevelGeneratingRecord& record);

  const LevelGeneratingRecord& record() const { return record_; }
  const std::vector<CellContact>& contacts() const { return contacts_; }
  int lineLength() const { return record_.lineLength; }

  // The cells of line as the board shades them, position 0 first.
  std::vector<Srgb> CellsOf(int line) const;
  static std::vector<Srgb> Gradient(const IntColor& color1, const IntColor& color2, int length);
  // The board as the assist's palette search takes it.
  const PaletteBoard& board() const { return board_; }
  // The cells as the assist for assist draws them (Normal: the level's own colours).
  const std::vector<std::vector<Srgb>>& Drawn(Vision assist) const;

  // What viewer sees with the assist for assist on (Normal: off).
  Distinctions Measure(Vision viewer, Vision assist) const;
  // The cells of every line as seen (one vector a line).
  std::vector<std::vector<Lab>> SeenCells(Vision viewer, Vision assist) const;
  // The distinctions of already seen cells; a line's entry may be replaced to try it.
  Distinctions Measure(const std::vector<std::vector<Lab>>& seen, const Lab& seenBackground) const;
  // The contacts that involve line (indices into contacts()).
  const std::vector<int>& ContactsOf(int line) const { return contactsOfLine_[static_cast<size_t>(line)]; }

  static Srgb FromPacked(PackedColor c) { return {c.r, c.g, c.b}; }
  static std::string Hex(Srgb c);

 private:
  LevelGeneratingRecord record_;
  std::vector<CellContact> contacts_;
  std::vector<std::vector<int>> contactsOfLine_;
  PaletteBoard board_;
  mutable std::vector<std::vector<Srgb>> drawn_[4];
  mutable bool searched_[4] = {};
};

}  // namespace quorvel
