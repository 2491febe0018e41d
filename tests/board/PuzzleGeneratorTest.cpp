/*
 * Checks how boards are made, either from random line insertions or by replaying a stored record,
 * and how line colours are drawn. Each insertion pushes the cells at and above it upward, so the
 * order of lines decides the final grid and a line's index is its place in that order. Position
 * searches need the column counts computed after the grid is filled. Records and settings are
 * checked before the current board is replaced, so a refused one leaves cells, views and sizes as
 * they were. Boards given the same colour sequence share one shuffled pass over the pool.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BoardFakes.h"
#include "board/ColorText.h"
#include "board/PuzzleGenerator.h"
#include "board/ThreadSafeRandom.h"
#include "platform/base/Log.h"

namespace quorvel {
namespace {

using testing::H;
using testing::Rgb;
using testing::V;

// Counts from row 0 to the first empty cell, so it gives the true height only while columns have
// no gaps; a cell above a gap is not counted.
std::vector<int> Heights(const Grid<PuzzleCell>& g) {
  std::vector<int> heights;
  for (int x = 0; x < g.width(); ++x) {
    int h = 0;
    while (h < g.height() && !g.at(x, h).IsEmpty()) ++h;
    heights.push_back(h);
  }
  return heights;
}

// The comparison adds 1 or 0 per cell, wherever pushes have moved the line's cells.
int CountCells(const Grid<PuzzleCell>& g, int index) {
  int n = 0;
  for (int x = 0; x < g.width(); ++x)
    for (int y = 0; y < g.height(); ++y) n += g.at(x, y).innerIndex == index;
  return n;
}

// lines is the number asked for; orientations holds those that were inserted and may be shorter,
// as when four are requested and three fit.
struct GenerateCase {
  int width, height, length, lines;
  std::vector<bool> orientations;  // isHorizontal of each inserted line, in order
  std::vector<int> heights;        // empty: not checked
};

class RandomBoardTest : public ::testing::TestWithParam<GenerateCase> {};

TEST_P(RandomBoardTest, InsertsLinesInTheDescribedOrientations) {
  const GenerateCase& c = GetParam();
  // The orientations must come out the same for every seed; only positions and colours may vary.
  // Each seed starts with a new generator and colour sequence.
  for (uint64_t seed : {1u, 2u, 3u}) {
    ThreadSafeRandom::Seed(seed);
    ColorPoolSequence colors;
    PuzzleGenerator generator(colors);
    generator.GeneratePuzzleCellArray(c.width, c.height, c.length, c.lines);
    const LevelGeneratingRecord record = generator.ToLevelGeneratingRecord(0);
    std::vector<bool> orientations;
    for (const LevelGeneratingLine& l : record.lines) orientations.push_back(l.isHorizontal);
    EXPECT_EQ(orientations, c.orientations);
    EXPECT_EQ(generator.lineCount(), static_cast<int>(c.orientations.size()));
    for (int i = 0; i < generator.lineCount(); ++i) {
      // Later insertions move a line's cells but must not lose or overwrite one, so each index
      // still covers exactly length cells.
      EXPECT_EQ(CountCells(generator.initializingPuzzleCell(), i), c.length);
    }
    // Left empty where random positions make the heights differ from seed to seed.
    if (!c.heights.empty()) {
      EXPECT_EQ(Heights(generator.initializingPuzzleCell()), c.heights);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, RandomBoardTest,
                         ::testing::Values(
                             // The only horizontal position is (0, 0): the bottom row.
                             GenerateCase{5, 5, 5, 1, {true}, {1, 1, 1, 1, 1}},
                             // No horizontal fits (W < L): vertical from the start, one per column, then N is reached.
                             GenerateCase{3, 5, 4, 3, {false, false, false}, {4, 4, 4}},
                             // The fourth iteration finds neither orientation and uses no index.
                             GenerateCase{3, 5, 4, 4, {false, false, false}, {4, 4, 4}},
                             // Both fit: horizontal, vertical, horizontal, vertical.
                             GenerateCase{6, 12, 3, 4, {true, false, true, false}, {}}));

// No seed is needed: a line of five on five columns has a single place. The colours are random, so
// the expected shades are recomputed from the recorded ends.
TEST(RandomBoardTest, FiveByFiveLineFillsTheBottomRowWithIndexZero) {
  ColorPoolSequence colors;
  PuzzleGenerator generator(colors);
  generator.GeneratePuzzleCellArray(5, 5, 5, 1);
  const Grid<PuzzleCell>& g = generator.initializingPuzzleCell();
  const LevelGeneratingRecord record = generator.ToLevelGeneratingRecord(0);
  ASSERT_EQ(record.lines.size(), 1u);
  const LevelGeneratingLine& line = record.lines[0];
  EXPECT_EQ(line.posX, 0);
  EXPECT_EQ(line.posY, 0);
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(g.at(x, 0).innerIndex, 0);
    EXPECT_EQ(g.at(x, 0).color, PuzzleGenerator::getColorFromPos(line.color1, line.color2, 5, x));
  }
}

struct PositionCase {
  const char* name;
  int width, height, length;
  std::vector<LevelGeneratingLine> setup;
  // Compared as an ordered list: column by column from the left, rows upward within each.
  std::vector<IntPos> expected;
};

class PositionTest : public ::testing::TestWithParam<PositionCase> {
 protected:
  // Must be declared before generator, which is constructed from it; members are initialised in
  // declaration order.
  ColorPoolSequence colors;
  PuzzleGenerator generator{colors};
  // Replays the setup lines in order, then computes the column counts, which has to follow the
  // replay so that they describe the filled grid when a test searches it.
  void SetUp() override {
    const PositionCase& c = GetParam();
    ASSERT_TRUE(generator.GeneratePuzzleCellArrayFromLevelGeneratingRecord(
        LevelGeneratingRecord(c.width, c.height, c.length, 0, c.setup)));
    generator.computeCellCountOfColumns();
  }
};

// Two empty fixtures let the horizontal and vertical tests each have their own set of boards.
class HorizontalPositionTest : public PositionTest {};
class VerticalPositionTest : public PositionTest {};

// A horizontal line lifts everything at and above its row in the columns it covers. It may not
// leave a gap below itself, push a cell out of a full column or cut a line apart.
TEST_P(HorizontalPositionTest, RefusesFloatingFullAndSeparatingCandidates) {
  const PositionCase& c = GetParam();
  EXPECT_EQ(generator.findValidPositionForHorizontalLine(c.length, generator.lineCount()), c.expected);
}

TEST_P(VerticalPositionTest, AllowsEveryRowUpToJustAboveTheColumn) {
  const PositionCase& c = GetParam();
  EXPECT_EQ(generator.findValidPositionForVerticalLine(c.length), c.expected);
}

std::string CaseName(const ::testing::TestParamInfo<PositionCase>& info) { return info.param.name; }

// On the empty 4 x 2 grid a line of three can start in 4 - 3 + 1 = 2 columns, and only in row 0,
// as row 1 would float. In FullColumn the single possible start covers column 0, which has no free
// row.
INSTANTIATE_TEST_SUITE_P(
    Boards, HorizontalPositionTest,
    ::testing::Values(
        // Rows 1 and 2 would separate the verticals; row 0 lifts them whole; row 3 sits on
        // columns of height exactly 3; row 4 would float.
        PositionCase{"NextToVerticals", 3, 8, 3, {V(0, 0, 3), V(1, 0, 3), V(2, 0, 3)}, {{0, 0}, {0, 3}}},
        // (0, 1) would split line 1 across row 1 in column 1; (1, 1) only lifts part of
        // line 0, which reaches outside the covered columns, and is allowed.
        PositionCase{"LiftsALineInPart", 4, 5, 3, {H(0, 0, 3), H(1, 0, 3)}, {{0, 0}, {1, 0}, {1, 1}}},
        PositionCase{"FullColumn", 3, 3, 3, {V(0, 0, 3)}, {}},
        PositionCase{"EmptyGridOnlyBottomRow", 4, 2, 3, {}, {{0, 0}, {1, 0}}},
        PositionCase{"TooNarrow", 2, 4, 3, {}, {}}),
    CaseName);

// Under or above the row, a column of height 1 grows to 1 + 3 = 4, which just fits. In
// ColumnTooHigh, 3 + 3 = 6 exceeds the five rows, so column 0 offers nothing and the empty column
// 1 only row 0.
INSTANTIATE_TEST_SUITE_P(
    Boards, VerticalPositionTest,
    ::testing::Values(PositionCase{"EmptyGrid", 2, 4, 3, {}, {{0, 0}, {1, 0}}},
                      PositionCase{
                          "UnderAndAboveARow", 3, 4, 3, {H(0, 0, 3)}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},
                      PositionCase{"ColumnTooHigh", 2, 5, 3, {V(0, 0, 3)}, {{1, 0}}}),
    CaseName);

TEST(InsertionTest, PushesTheCellsAtAndAboveItUp) {
  ColorPoolSequence colors;
  PuzzleGenerator generator(colors);
  const IntColor low = Rgb(0, 0, 0), high = Rgb(200, 100, 50);
  ASSERT_TRUE(generator.GeneratePuzzleCellArrayFromLevelGeneratingRecord(
      LevelGeneratingRecord(3, 7, 3, 0, std::vector{V(1, 0, 3), H(0, 0, 3), V(1, 1, 3, low, high)})));
  const Grid<PuzzleCell>& g = generator.initializingPuzzleCell();
  std::vector<int> column;
  for (int y = 0; y < 7; ++y) column.push_back(g.at(1, y).innerIndex);
  EXPECT_EQ(column, (std::vector<int>{1, 2, 2, 2, 0, 0, 0}));
  EXPECT_EQ(g.at(0, 0).innerIndex, 1);
  // Column 0 received one cell of the horizontal line and nothing else, so its row 1 stays empty.
  EXPECT_TRUE(g.at(0, 1).IsEmpty());
  // A vertical line shades from its bottom cell (color1) to its top cell (color2).
  EXPECT_EQ(g.at(1, 1).color, (PackedColor{0, 0, 0, 255}));
  // Halfway between the ends: 200 / 2, 100 / 2 and 50 / 2.
  EXPECT_EQ(g.at(1, 2).color, (PackedColor{100, 50, 25, 255}));
  EXPECT_EQ(g.at(1, 3).color, (PackedColor{200, 100, 50, 255}));
}

TEST(InsertionTest, LineOutsideTheGridIsRefusedAndChangesNothing) {
  ColorPoolSequence colors;
  PuzzleGenerator generator(colors);
  ASSERT_TRUE(generator.GeneratePuzzleCellArrayFromLevelGeneratingRecord(
      LevelGeneratingRecord(3, 3, 3, 0, std::vector{V(0, 0, 3)})));
  const Grid<PuzzleCell> before = generator.initializingPuzzleCell();
  LogCapture log;
  // Starting in column 1, three cells would need column 3 of a grid that ends at 2. Columns 1 and
  // 2 do have room, so a fit test made cell by cell would leave a partial line behind.
  EXPECT_FALSE(generator.insertColorLineFromLevelGeneratingLine(1, 0, true, 3, Rgb(1, 1, 1), Rgb(2, 2, 2), 1));
  // Column 0 already holds three of three cells, so even one more is refused.
  EXPECT_FALSE(generator.insertColorLineFromLevelGeneratingLine(0, 0, false, 1, Rgb(1, 1, 1), Rgb(2, 2, 2), 1));
  // Column 5 does not exist, so this must be refused before any cell is read.
  EXPECT_FALSE(generator.insertColorLineFromLevelGeneratingLine(5, 0, false, 1, Rgb(1, 1, 1), Rgb(2, 2, 2), 1));
  EXPECT_EQ(generator.initializingPuzzleCell(), before);
  EXPECT_EQ(log.Count("[GameCanvasManager][insertColorLineFromLevelGeneratingLine] Line does not fit"), 3);
}

class StoredLayoutTest : public testing::BoardTest {};

TEST_F(StoredLayoutTest, ThreeByThreeRecordGivesTheShadedBottomRow) {
  game.level = 1;
  const LevelGeneratingRecord record(3, 3, 3, 45,
                                     std::vector{H(0, 0, 3, IntColor{255, 0, 0, 255}, IntColor{0, 0, 255, 255})});
  ASSERT_TRUE(board.CreateNewGameFromLoadedGeneratingRecord(record));
  // The middle cell is (255 + 0) / 2 = 127 in red and in blue.
  const PuzzleCell expected[] = {{{255, 0, 0, 255}, 0}, {{127, 0, 127, 255}, 0}, {{0, 0, 255, 255}, 0}};
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(board.initializingPuzzleCell().at(x, 0), expected[x]);
    EXPECT_EQ(board.colorCellObj().at(x, 0).cellInfo, expected[x]);
    for (int y = 1; y < 3; ++y) EXPECT_EQ(board.colorCellObj().at(x, y).cellInfo, dummyPuzzleCell);
  }
  EXPECT_EQ(board.isColorIndexCleared(), std::vector<bool>{false});
  // One layout must trigger each of these view calls once, not once per cell or line.
  EXPECT_EQ(view.updateHintCountCalls, 1);
  EXPECT_EQ(view.initHintCalls, 1);
  EXPECT_EQ(view.boardsBuilt, 1);
  EXPECT_EQ(view.created.size(), 9u);  // one view per cell, empty ones included
}

struct BadRecordCase {
  const char* name;
  int width, height;
  std::vector<LevelGeneratingLine> lines;
  // A part of the error text, enough to show that the intended rule refused the record and not
  // another one.
  const char* reason;
};

class BadRecordTest : public ::testing::TestWithParam<BadRecordCase> {};

// A valid 2 x 2 board is built first, so that a refusal which had already changed cells, views or
// sizes would show. The check, the board and the replay must all refuse the same record.
TEST_P(BadRecordTest, IsRefusedBeforeAnythingIsBuilt) {
  const BadRecordCase& c = GetParam();
  testing::FakeBoardView view;
  testing::FakeGameHooks game;
  testing::FakeInput input;
  ColorPoolSequence colors;
  // Declared after the objects it is given, so it is destroyed before them.
  GameCanvasManager board(view, game, input, colors);
  ASSERT_TRUE(
      board.CreateNewGameFromLoadedGeneratingRecord(LevelGeneratingRecord(2, 2, 2, 10, std::vector{V(0, 0, 2)})));
  const Grid<PlayCell> before = board.colorCellObj();
  const size_t viewsBefore = view.created.size();

  const LevelGeneratingRecord record(c.width, c.height, 3, 99, c.lines);
  const std::optional<std::string> error = PuzzleGenerator::FindRecordError(record);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find(c.reason), std::string::npos) << *error;

  LogCapture log;
  EXPECT_FALSE(board.CreateNewGameFromLoadedGeneratingRecord(record));
  EXPECT_EQ(log.Count("[GameCanvasManager][CreateNewGameFromLoadedGeneratingRecord] Invalid layout: "), 1);
  EXPECT_EQ(board.colorCellObj(), before);
  // An unchanged count shows that no view was created for the refused grid.
  EXPECT_EQ(view.created.size(), viewsBefore);
  EXPECT_EQ(board.currentViewHorizontalCellCount(), 2);
  EXPECT_FALSE(PuzzleGenerator::Replay(record).board);
}

std::string BadName(const ::testing::TestParamInfo<BadRecordCase>& info) { return info.param.name; }

// In HugeColumn, 2147483647 + 3 does not fit in an int, so the edge check must not depend on that
// sum. SecondOverflows needs 2 + 2 = 4 rows of 3, and its message names the failing line by index.
// PushesOutOfAFullColumn differs from it in that the covered column has no free row at all.
INSTANTIATE_TEST_SUITE_P(
    Records, BadRecordTest,
    ::testing::Values(
        BadRecordCase{"PastTheRightEdge", 3, 3, {H(1, 0, 3)}, "leaves the grid's columns"},
        BadRecordCase{"LeftOfTheGrid", 3, 3, {H(-1, 0, 3)}, "leaves the grid's columns"},
        BadRecordCase{"HugeColumn", 3, 3, {H(2147483647, 0, 3)}, "leaves the grid's columns"},
        BadRecordCase{"VerticalPastTheEdge", 3, 3, {V(3, 0, 3)}, "leaves the grid's columns"},
        BadRecordCase{"TallerThanTheGrid", 3, 3, {V(0, 0, 4)}, "overflows column 0"},
        BadRecordCase{
            "SecondOverflows", 3, 3, {V(1, 0, 2), V(1, 0, 2)}, "line 1 (vertical at (1, 0), length 2) overflows"},
        BadRecordCase{"HorizontalFloats", 3, 5, {H(0, 1, 3)}, "floats above column 0"},
        BadRecordCase{"VerticalFloats", 3, 8, {V(2, 2, 3)}, "floats above column 2"},
        BadRecordCase{"PushesOutOfAFullColumn", 3, 3, {V(0, 0, 3), H(0, 0, 3)}, "covers full column 0"},
        BadRecordCase{"BelowRowZero", 3, 5, {V(0, -1, 3)}, "starts below row 0"},
        BadRecordCase{"NegativeLength", 3, 5, {V(0, 0, -3)}, "negative length"},
        BadRecordCase{"NoColumns", 0, 5, {}, "grid 0 x 5"}, BadRecordCase{"NegativeRows", 3, -2, {}, "grid 3 x -2"},
        BadRecordCase{"HugeGrid", 5000, 5, {}, "grid 5000 x 5"}),
    BadName);

TEST_F(StoredLayoutTest, EmptyLinesAndOtherLengthsAreAccepted) {
  // A zero-length line inserts nothing but uses its index; a length unlike the record's
  // never clears but harms nothing.
  Build(4, 6, 3, {V(0, 0, 3), H(9, -4, 0), V(1, 0, 4)});
  EXPECT_EQ(board.isColorIndexCleared().size(), 3u);
  EXPECT_EQ(IndexAt(0, 2), 0);
  // The third line has index 2 although only two lines have cells, because the zero-length one
  // took index 1. Row 3 is the top cell of the line of four.
  EXPECT_EQ(IndexAt(1, 3), 2);
  EXPECT_TRUE(board.colorCellObj().at(2, 0).cellInfo.IsEmpty());
}

// Each line takes two colours, so two boards of at most ten lines use at most 40 of the 240. The
// pass is not rebuilt in between, and no colour may appear twice across both boards.
TEST(ColorPassTest, TwoBoardsContinueOneShuffledPass) {
  ThreadSafeRandom::Seed(77);
  testing::FakeBoardView view;
  testing::FakeGameHooks game;
  testing::FakeInput input;
  ColorPoolSequence colors;
  GameCanvasManager board(view, game, input, colors);
  std::vector<IntColor> ends;
  int lines = 0;
  for (int b = 0; b < 2; ++b) {
    board.CreateNewGame(6, 8, 3, 10);
    // Read before the next round replaces the board's layout.
    const LevelGeneratingRecord r = board.generator().ToLevelGeneratingRecord(0);
    for (const LevelGeneratingLine& l : r.lines) {
      ends.push_back(l.color1);
      ends.push_back(l.color2);
    }
    lines += static_cast<int>(r.lines.size());
  }
  // One board has at most ten lines, so more than ten proves that both contributed.
  ASSERT_GT(lines, 10);
  std::set<std::string> pool(ColorPoolSequence::colorStrPool.begin(), ColorPoolSequence::colorStrPool.end());
  std::set<std::tuple<int, int, int>> seen;
  for (const IntColor& c : ends) {
    seen.insert({c.r, c.g, c.b});
    // Eight bytes hold the hash sign, six digits and the terminator, which is enough while every
    // channel is within 0 to 255. The digits are upper case to match the pool's texts.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c.r, c.g, c.b);
    EXPECT_TRUE(pool.count(hex)) << hex;
  }
  EXPECT_EQ(seen.size(), ends.size());
  ASSERT_TRUE(colors.currentRandomColorList());
  EXPECT_EQ(static_cast<int>(colors.currentRandomColorList()->size()), 240 - 2 * lines);
}

// 120 lines use 240 colours, the whole pool, without a repeat. The list does not exist before the
// first request, and once used up it stays empty until the next request, which refills it and
// takes two, leaving 238.
TEST(ColorPassTest, ServesOneHundredTwentyLinesThenRebuilds) {
  ColorPoolSequence colors;
  EXPECT_FALSE(colors.currentRandomColorList());
  std::set<std::tuple<int, int, int>> seen;
  for (int i = 0; i < 120; ++i) {
    const ColorLineInfo info = colors.GetNewColorLineInfo(4);
    EXPECT_EQ(info.len, 4);
    EXPECT_NE(info.color1, info.color2);
    seen.insert({info.color1.r, info.color1.g, info.color1.b});
    seen.insert({info.color2.r, info.color2.g, info.color2.b});
  }
  EXPECT_EQ(seen.size(), 240u);
  EXPECT_EQ(colors.currentColorPoolLength(), 240);
  EXPECT_TRUE(colors.currentRandomColorList()->empty());
  colors.GetNewColorLineInfo(4);
  EXPECT_EQ(colors.currentRandomColorList()->size(), 238u);
}

TEST(ColorPassTest, PoolHoldsTwoHundredFortyDistinctColourTexts) {
  std::set<std::string_view> distinct(ColorPoolSequence::colorStrPool.begin(), ColorPoolSequence::colorStrPool.end());
  EXPECT_EQ(distinct.size(), 240u);
  EXPECT_EQ(ColorPoolSequence::colorStrPool.front(), "#5D5F84");
  EXPECT_EQ(ColorPoolSequence::colorStrPool.back(), "#F59AF0");
  // A text that failed to parse would quietly become white, so the log is checked for every entry
  // of the pool.
  LogCapture log;
  for (std::string_view text : ColorPoolSequence::colorStrPool) ColorText::GetRGBVectorFromString(std::string(text));
  EXPECT_EQ(log.Count("Parse failed"), 0);
}

// The last argument is the seed: equal seeds must give equal layouts, and here a neighbouring seed
// gives another. The refused calls have a line length of 2, no lines and a negative width; each
// returns nothing and logs once.
TEST(GenerateToolTest, SameSeedSameLayoutAndInvalidSettingsRefused) {
  const auto a = PuzzleGenerator::Generate(7, 9, 4, 12, 1234);
  const auto b = PuzzleGenerator::Generate(7, 9, 4, 12, 1234);
  const auto c = PuzzleGenerator::Generate(7, 9, 4, 12, 1235);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(*a, *b);
  EXPECT_NE(*a, *c);
  EXPECT_EQ(a->puzzleWidth, 7);
  EXPECT_EQ(a->lineLength, 4);
  LogCapture log;
  EXPECT_FALSE(PuzzleGenerator::Generate(7, 9, 2, 12, 1));
  EXPECT_FALSE(PuzzleGenerator::Generate(7, 9, 3, 0, 1));
  EXPECT_FALSE(PuzzleGenerator::Generate(-7, 9, 3, 5, 1));
  EXPECT_EQ(log.Count("[PuzzleGenerator][Generate] Invalid setting"), 3);
}

// The call's result is not used here, so the log and the untouched board show the refusal. The
// line length must still be 3 afterwards, so settings may not be stored before they are checked.
TEST_F(StoredLayoutTest, InvalidRandomSettingsLeaveTheBoard) {
  Build(3, 3, 3, {H(0, 0, 3)});
  const Grid<PlayCell> before = board.colorCellObj();
  LogCapture log;
  board.CreateNewGame(5, 5, 2, 4);
  board.CreateNewGame(5, 5, 3, 0);
  board.CreateNewGame(0, 5, 3, 4);
  EXPECT_EQ(log.Count("[GameCanvasManager][CreateNewGame] Invalid setting"), 3);
  EXPECT_EQ(board.colorCellObj(), before);
  EXPECT_EQ(board.currentLimitLineLength(), 3);
}

}  // namespace
}  // namespace quorvel
