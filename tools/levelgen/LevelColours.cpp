/*
 * Measures how far apart a level's colours look, on the board rebuilt from its record. The
 * constructor replays the record twice, once for the assist's board and once with cell positions
 * coded as colours, to list where different lines touch. Measuring for a viewer then runs from
 * Drawn, which searches a palette on first use and keeps it, through SeenCells to the Measure that
 * takes Lab cells. That last one can also be called alone with cells the caller has altered.
 */
#include "levelgen/LevelColours.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <tuple>

#include "board/BoardColours.h"
#include "board/PuzzleGenerator.h"

namespace quorvel {
namespace {

// A copy of record whose cells carry their position along the line in red.
LevelGeneratingRecord PositionsRecord(const LevelGeneratingRecord& record) {
  LevelGeneratingRecord r = record;
  for (LevelGeneratingLine& l : r.lines) {
    l.color1 = IntColor{0, 0, 0, 255};
    // With a length of 5, red runs from 0 to 4, so the five cells read 0, 1, 2, 3, 4.
    l.color2 = IntColor{std::max(0, l.lineLength - 1), 0, 0, 255};
  }
  return r;
}

}  // namespace

LevelColours::LevelColours(const LevelGeneratingRecord& record)
    : record_(record), contactsOfLine_(record.lines.size()) {
  // The assist's board comes from the grid the way the game builds it, so the palette
  // proved here is the one the game draws.
  const PuzzleGenerator::ReplayResult board = PuzzleGenerator::Replay(record);
  if (board.board) board_ = BoardColours::FromGrid(*board.board, static_cast<int>(record.lines.size())).board;
  // Must follow the assignment above, which replaces the whole board.
  board_.background = background;
  const PuzzleGenerator::ReplayResult replay = PuzzleGenerator::Replay(PositionsRecord(record));
  if (!replay.board) return;
  const Grid<PuzzleCell>& g = *replay.board;
  std::set<std::tuple<int, int, int, int>> seen;
  auto touch = [&](const PuzzleCell& p, const PuzzleCell& q) {
    // A negative innerIndex cannot index contactsOfLine_, and neighbours within one line count as
    // steps, not contacts.
    if (p.innerIndex < 0 || q.innerIndex < 0 || p.innerIndex == q.innerIndex) return;
    CellContact c{p.innerIndex, p.color.r, q.innerIndex, q.color.r};
    // The smaller (line, position) goes first, so a pair has one key from either side: (3, 1) with
    // (0, 4) is stored as (0, 4), (3, 1).
    if (std::tie(c.lineA, c.posA) > std::tie(c.lineB, c.posB)) c = {c.lineB, c.posB, c.lineA, c.posA};
    if (!seen.insert({c.lineA, c.posA, c.lineB, c.posB}).second) return;
    const int index = static_cast<int>(contacts_.size());
    contacts_.push_back(c);
    contactsOfLine_[static_cast<size_t>(c.lineA)].push_back(index);
    contactsOfLine_[static_cast<size_t>(c.lineB)].push_back(index);
  };
  // Looking only towards x + 1 and y + 1 visits each adjacent pair once.
  for (int x = 0; x < g.width(); ++x) {
    for (int y = 0; y < g.height(); ++y) {
      if (x + 1 < g.width()) touch(g.at(x, y), g.at(x + 1, y));
      if (y + 1 < g.height()) touch(g.at(x, y), g.at(x, y + 1));
    }
  }
}

std::vector<Srgb> LevelColours::Gradient(const IntColor& color1, const IntColor& color2, int length) {
  std::vector<Srgb> cells;
  for (int p = 0; p < length; ++p)
    cells.push_back(FromPacked(PuzzleGenerator::getColorFromPos(color1, color2, length, p)));
  return cells;
}

std::vector<Srgb> LevelColours::CellsOf(int line) const {
  const LevelGeneratingLine& l = record_.lines[static_cast<size_t>(line)];
  return Gradient(l.color1, l.color2, l.lineLength);
}

const std::vector<std::vector<Srgb>>& LevelColours::Drawn(Vision assist) const {
  const size_t i = static_cast<size_t>(assist);
  // A separate flag, so that even an empty result is not searched for again.
  if (!searched_[i]) {
    drawn_[i] = AssistPalette::Search(assist, board_);
    searched_[i] = true;
  }
  return drawn_[i];
}

std::vector<std::vector<Lab>> LevelColours::SeenCells(Vision viewer, Vision assist) const {
  std::vector<std::vector<Lab>> seen;
  for (const std::vector<Srgb>& line : Drawn(assist)) {
    std::vector<Lab> cells;
    for (Srgb c : line) cells.push_back(VisionSimulation::SeenLab(viewer, c));
    seen.push_back(std::move(cells));
  }
  return seen;
}

// seen needs an entry for each line and position named in board_.contacts. Distances start at
// infinity, so a kind with nothing to compare never becomes the smallest.
Distinctions LevelColours::Measure(const std::vector<std::vector<Lab>>& seen, const Lab& seenBackground) const {
  Distinctions d;
  for (const std::vector<Lab>& cells : seen) {
    for (size_t p = 0; p < cells.size(); ++p) {
      d.background = std::min(d.background, ColourMaths::DeltaE2000(cells[p], seenBackground));
      if (p + 1 < cells.size()) d.step = std::min(d.step, ColourMaths::DeltaE2000(cells[p], cells[p + 1]));
      if (p + 2 < cells.size() && !AssistPalette::Between(cells[p], cells[p + 1], cells[p + 2])) ++d.outOfOrder;
    }
  }
  for (const PaletteContact& c : board_.contacts) {
    const Lab& a = seen[static_cast<size_t>(c.lineA)][static_cast<size_t>(c.posA)];
    const Lab& b = seen[static_cast<size_t>(c.lineB)][static_cast<size_t>(c.posB)];
    d.contact = std::min(d.contact, ColourMaths::DeltaE2000(a, b));
  }
  return d;
}

Distinctions LevelColours::Measure(Vision viewer, Vision assist) const {
  return Measure(SeenCells(viewer, assist), VisionSimulation::SeenLab(viewer, background));
}

std::string LevelColours::Hex(Srgb c) {
  // Seven characters and the terminator: the background gives #FFF8EC.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

}  // namespace quorvel
