// The level tool proves its levels with ClearingSpace, its own model of clearing; the
// game clears with GameCanvasManager. Played side by side, on the shipped layouts and
// on boards of the game's generator, they must agree at every step: where every line
// stands, which lines clear, and which the game refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "board/ThreadSafeRandom.h"
#include "levelgen/ClearingSpace.h"
#include "support/BoardDoubles.h"

namespace quorvel {
namespace {

// The stand-in's falls end at once, so the game never refuses a clear as busy.
struct SideBySide {
  support::NullBoardView view;
  support::PlayingGame game;
  support::ScriptedPointer input;
  ColorPoolSequence colors;
  GameCanvasManager board{view, game, input, colors};
};

// The cells of a line on the game's board, by column and then by row.
std::vector<IntPos> CellsOf(const Grid<PlayCell>& grid, int line) {
  std::vector<IntPos> cells;
  for (int x = 0; x < grid.width(); ++x) {
    for (int y = 0; y < grid.height(); ++y) {
      if (grid.at(x, y).cellInfo.innerIndex == line) cells.push_back(IntPos{x, y});
    }
  }
  return cells;
}

// The first disagreement while clearing the record in an order picked by seed; nullopt when none.
std::optional<std::string> PlayBoth(const LevelGeneratingRecord& record, unsigned seed) {
  const std::variant<ClearingSpace, std::string> built = ClearingSpace::Build(record);
  if (const std::string* error = std::get_if<std::string>(&built)) return "the tool refuses the layout: " + *error;
  const ClearingSpace& space = std::get<ClearingSpace>(built);
  SideBySide side;
  if (!side.board.CreateNewGameFromLoadedGeneratingRecord(record)) return "the game refuses the layout";
  std::mt19937 rng(seed);
  LineMask remaining = space.allLines();
  const auto clearByGame = [&](int line) {
    const std::vector<IntPos> cells = CellsOf(side.board.colorCellObj(), line);
    side.board.CheckIfClearMarkingLine(cells.front().x, cells.front().y, cells.back().x, cells.back().y);
    return CellsOf(side.board.colorCellObj(), line).empty();
  };
  for (int step = 0; remaining; ++step) {
    const std::string at = " at step " + std::to_string(step);
    for (int line = 0; line < space.lineCount(); ++line) {
      const std::vector<IntPos> cells = CellsOf(side.board.colorCellObj(), line);
      if (!((remaining >> line) & 1)) {
        if (!cells.empty()) return "line " + std::to_string(line) + " is still on the game's board" + at;
        continue;
      }
      std::vector<int> gameRows;
      for (const IntPos& c : cells) gameRows.push_back(c.y);
      std::vector<int> toolRows = space.Rows(remaining, line);
      if (!space.isHorizontal(line)) {
        std::sort(gameRows.begin(), gameRows.end());
        std::sort(toolRows.begin(), toolRows.end());
      }
      if (gameRows != toolRows) return "line " + std::to_string(line) + " stands elsewhere" + at;
    }
    const LineMask clearable = space.Clearable(remaining);
    std::vector<int> yes, no;
    for (int line = 0; line < space.lineCount(); ++line) {
      if (!((remaining >> line) & 1)) continue;
      ((clearable >> line) & 1 ? yes : no).push_back(line);
    }
    // One line the tool calls stuck must stay; with none clearable, none may go.
    for (size_t i = 0; i < no.size() && (yes.empty() || i < 1); ++i) {
      const int line = no[yes.empty() ? i : rng() % no.size()];
      if (clearByGame(line)) return "the game clears line " + std::to_string(line) + ", the tool says it cannot" + at;
    }
    if (yes.empty()) return std::nullopt;  // a dead end for both
    const int line = yes[rng() % yes.size()];
    if (!clearByGame(line)) return "the game refuses line " + std::to_string(line) + ", the tool clears it" + at;
    remaining &= ~(LineMask{1} << line);
  }
  return std::nullopt;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(GameRulesAgreementTest, ShippedLayoutsClearAlikeInTheToolAndTheGame) {
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QUORVEL_LEVELS_DIR)) {
    if (entry.path().extension() != ".json") continue;
    const std::optional<LevelGeneratingRecord> record = LevelGeneratingRecord::Parse(ReadFile(entry.path()));
    ASSERT_TRUE(record) << entry.path();
    ++levels;
    for (unsigned seed : {1u, 2u, 3u}) EXPECT_EQ(PlayBoth(*record, seed), std::nullopt) << entry.path() << " seed " << seed;
  }
  EXPECT_EQ(levels, 200);
}

TEST(GameRulesAgreementTest, GeneratedBoardsClearAlikeInTheToolAndTheGame) {
  struct Size {
    int width, height, length, lines;
  };
  const Size sizes[] = {{5, 6, 5, 6}, {6, 8, 4, 12}, {7, 9, 3, 20}, {4, 4, 4, 3}};
  int played = 0;
  for (const Size& s : sizes) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
      SideBySide maker;
      ThreadSafeRandom::Seed(seed);
      maker.board.CreateNewGame(s.width, s.height, s.length, s.lines);
      const LevelGeneratingRecord record = maker.board.generator().ToLevelGeneratingRecord(60);
      ASSERT_FALSE(record.lines.empty()) << s.width << "x" << s.height << " seed " << seed;
      ++played;
      EXPECT_EQ(PlayBoth(record, seed), std::nullopt) << s.width << "x" << s.height << " length " << s.length << " seed " << seed;
    }
  }
  EXPECT_EQ(played, 32);
}

}  // namespace
}  // namespace quorvel
