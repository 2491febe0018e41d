/*
 * Takes one level through its checks in a fixed order and gathers the findings in a single
 * LevelReport. A layout with problems of its own goes no further; otherwise its contrast and
 * colours are judged, and it is then played for dead ends and pace. Problems decide whether the
 * level passes, while notes are only told. A field of the report keeps its default when an earlier
 * step ended the run, so an empty pace means the level was not played that far.
 */
#include "levelgen/ColourRules.h"
#include "levelgen/LevelValidator.h"

#include <bit>
#include <variant>

#include "board/PuzzleGenerator.h"
#include "levelgen/ClearingSpace.h"
#include "levelgen/FairPace.h"
#include "levelgen/LayoutCheck.h"
#include "levelgen/LevelRules.h"
#include "levelgen/LevelSignature.h"

namespace quorvel {
namespace {

// The separator hangs on whether the text is still empty, so {3, 1, 4} gives "3, 1, 4" and an
// empty list gives an empty text.
std::string Join(const std::vector<int>& values) {
  std::string text;
  for (int v : values) text += (text.empty() ? "" : ", ") + std::to_string(v);
  return text;
}

// Level 1 opens with a guide that dims the board except a window one cell wide and
// five tall, centred across the board and half a cell below its middle; the board
// view frames the last line inserted. That line must be a vertical line of 5 right
// under the window, and a few clears win.
void CheckFirstLevel(const Grid<PuzzleCell>& board, const ClearingSpace& space, std::vector<std::string>& problems) {
  constexpr int kWindowRows = 5;
  constexpr int kMaxLines = 4;
  const int width = board.width(), height = board.height();
  if (width % 2 == 0 || height % 2 != 0) {
    problems.push_back("level 1: the guide's window needs an odd width and an even height, not " +
                       std::to_string(width) + " x " + std::to_string(height));
    return;
  }
  const int column = width / 2;
  // On a board of 7 x 10 the column is 3 and bottom is 2, so the window covers rows 2 to 6. A
  // height below 6 makes bottom negative; line then becomes -1 and no cell is looked up.
  const int bottom = height / 2 - 3;
  const int line = bottom >= 0 ? board.at(column, bottom).innerIndex : -1;
  bool covered = line >= 0 && bottom + kWindowRows <= height;
  for (int y = bottom; covered && y < bottom + kWindowRows; ++y) covered = board.at(column, y).innerIndex == line;
  // covered has to be tested first: line may be -1 here and must not reach isHorizontal.
  if (!covered || space.isHorizontal(line) || space.lineLength() != kWindowRows) {
    problems.push_back("level 1: no line of 5 stands under the guide's window (column " + std::to_string(column) +
                       ", rows " + std::to_string(bottom) + " to " + std::to_string(bottom + kWindowRows - 1) + ")");
  } else if (line != space.lineCount() - 1) {
    // The board view frames the last line inserted, the one line sure to be whole.
    problems.push_back("level 1: the line under the guide's window is line " + std::to_string(line) +
                       ", not the last one inserted, which the guide frames");
  }
  if (space.lineCount() > kMaxLines) {
    problems.push_back("level 1: " + std::to_string(space.lineCount()) + " lines, more than the " +
                       std::to_string(kMaxLines) + " clears of a first level");
  }
}

}  // namespace

void LevelValidator::CheckPlay(const LevelGeneratingRecord& record, const Options& options, LevelReport& report) {
  const std::variant<ClearingSpace, std::string> built = ClearingSpace::Build(record);
  if (const std::string* error = std::get_if<std::string>(&built)) {
    report.problems.push_back(*error);
    return;
  }
  const ClearingSpace* space = &std::get<ClearingSpace>(built);
  PuzzleGenerator::ReplayResult replay = PuzzleGenerator::Replay(record);
  if (replay.board) report.signature = LevelSignature::Of(*replay.board);
  if (replay.board && report.level == LevelRules::firstLevel) CheckFirstLevel(*replay.board, *space, report.problems);

  // An order of the blockers settles every state at once, so the state search runs only when there
  // is none, or when deep asks for it too.
  report.deadEnd.orderProof = space->BlockingOrder().has_value();
  if (!report.deadEnd.orderProof || options.deep) {
    report.deadEnd.searched = true;
    report.deadEnd.search = DeadEndSearch::Run(*space, options.search);
  }
  const DeadEndResult& search = report.deadEnd.search;
  if (report.deadEnd.deadEndFound()) {
    // deadEnd has one bit for each line left on the board, so its popcount is their number: the
    // bits 1011 stand for 3 lines.
    report.problems.push_back("dead end: clearing lines " + Join(search.clearOrder) + " leaves " +
                              std::to_string(std::popcount(search.deadEnd)) + " lines and none of them clearable");
    return;
  }
  // Reaching this means the search neither covered all states nor found a dead end. That is a note
  // and not a problem, so the level can still pass.
  if (!report.deadEnd.proven()) {
    report.notes.push_back("no dead end proved: " + std::to_string(search.states) + " states, then " +
                           std::to_string(search.playouts) + " random games without one");
  }
  // Both pace checks need the level number, so a record of level 0 keeps an empty pace and a
  // fairPace of 0.
  if (LevelRules::IsLevel(report.level)) {
    const PaceGames games = Pacing::Play(*space, report.level);
    report.pace = Pacing::Evaluate(games, record.timeLimitInSeconds);
    const LevelShape shape{report.level, record.lineLength, static_cast<int>(record.lines.size())};
    report.fairPace = FairPace::PassPace(shape, record.timeLimitInSeconds);
    for (std::string& p : FairPace::Problems(shape, record.timeLimitInSeconds)) report.problems.push_back(std::move(p));
  }
}

LevelReport LevelValidator::ValidateRecord(const LevelGeneratingRecord& record, int level, const Options& options) {
  LevelReport report;
  report.name = "level " + std::to_string(level);
  report.level = level;
  report.record = record;
  report.problems = LayoutCheck::CheckRecord(record, level, options.fit);
  for (const LevelGeneratingLine& line : record.lines) (line.isHorizontal ? report.horizontalLines : report.verticalLines)++;
  report.cellSize = options.fit.CellSize(record.puzzleWidth, record.puzzleHeight);
  // The counts and the cell size above are filled in even for a broken layout; contrast, colours
  // and play are skipped for it.
  if (!report.problems.empty()) return report;
  report.closestToBackground = BackgroundContrast::Closest(record);
  // Assigning loses nothing, since problems is empty after the return above. From here on findings
  // add up, and a colour problem does not stop the level from being played.
  report.problems = BackgroundContrast::Problems(record);
  if (level > 0) {
    for (std::string& p : ColourRules::Problems(LevelColours(record), level)) report.problems.push_back(std::move(p));
  }
  CheckPlay(record, options, report);
  return report;
}

LevelReport LevelValidator::ValidateFile(const std::filesystem::path& file, int level, const Options& options) {
  if (level == 0) level = LayoutCheck::LevelOfFile(file);
  LayoutCheckResult layout = LayoutCheck::CheckFile(file, level, options.fit);
  LevelReport report;
  // This replaces the whole report, so the name and level must be set after it; the name then is
  // the path and not "level N".
  if (layout.record) report = ValidateRecord(*layout.record, level, options);
  if (!layout.record) report.problems = layout.problems;
  report.name = file.string();
  report.level = level;
  if (level == 0) report.notes.push_back("not named after a level (1.json to 200.json): level rules not checked");
  return report;
}

}  // namespace quorvel
