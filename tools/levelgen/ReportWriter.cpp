/*
 * Turns the reports of a levelgen run into a Markdown document that explains the rules and shows
 * the results. Write first gathers totals and extremes from the reports, then streams the sections
 * in a fixed order and ends with a table built from TableHeader and one Row per report. Many
 * figures in the prose are read from the constants and functions that the checks and the designer
 * use, so they follow the code, while others are typed into the text and have to be changed by
 * hand. The small helpers above only format numbers and the dead-end result.
 */
#include "levelgen/ReportWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "board/ColorPoolSequence.h"
#include "board/ColorText.h"
#include "board/LayoutLimits.h"
#include "levelgen/BackgroundContrast.h"
#include "levelgen/FairPace.h"
#include "levelgen/LevelDesigner.h"
#include "levelgen/LevelRules.h"
#include "levelgen/MapCheck.h"
#include "levelgen/PlayerModel.h"

namespace quorvel {
namespace {

// Pool colours nearer to the background than the check allows.
int NearPoolColours() {
  int near = 0;
  for (std::string_view text : ColorPoolSequence::colorStrPool) {
    // Measures the pool colour as it stands, without the board's shading, and a colour exactly at
    // minDeltaE is not counted.
    if (BackgroundContrast::DeltaE(ColorText::GetColor32FromString(std::string(text)), BackgroundContrast::background) <
        BackgroundContrast::minDeltaE) {
      ++near;
    }
  }
  return near;
}

// Rounds up, so 41.2 becomes 42. An infinite or undefined time becomes "-", because converting
// such a value to int has no defined result.
std::string Seconds(double s) { return std::isfinite(s) ? std::to_string(static_cast<int>(std::ceil(s))) : "-"; }

std::string Fixed1(double v) {
  std::ostringstream text;
  text.precision(1);
  text << std::fixed << v;
  return text.str();
}

// Without trailing zeros: 90, 0.95, 1.5.
std::string Num(double v) {
  // The default stream format keeps six significant digits, which also hides rounding noise from
  // products such as 0.07 * 100. From a million on it would switch to exponent form, so it suits
  // only small figures.
  std::ostringstream text;
  text << v;
  return text.str();
}

// Two decimals are kept even when they are zeros, so 2.5 prints as 2.50 and the figures of a
// column line up.
std::string Fixed2(double v) {
  std::ostringstream text;
  text.precision(2);
  text << std::fixed << v;
  return text.str();
}

// Appended rather than "+" + ...: GCC 12 at -O3 sees a false overlap in the prepend.
std::string Signed(int v) {
  // Only positive numbers need a sign added, since to_string already writes the minus: 5 gives +5,
  // 0 gives 0 and -3 gives -3.
  std::string text = v > 0 ? "+" : "";
  text += std::to_string(v);
  return text;
}

// Joins the results of the two methods. The order proof alone gives "none (order)", both together
// give for example "none (order); none (120 states, all)", and with neither the text is empty.
std::string DeadEndText(const DeadEndCheck& d) {
  std::string text = d.orderProof ? "none (order)" : "";
  if (d.searched) {
    const DeadEndResult& s = d.search;
    std::string search = s.deadEndFound ? "DEAD END" : "none";
    // "all" marks a search that covered every state it had to. Otherwise the number of random
    // games is shown, and "none" then means only that no dead end was met.
    search += s.exhaustive ? " (" + std::to_string(s.states) + " states, all)"
                           : " (" + std::to_string(s.states) + " states, " + std::to_string(s.playouts) + " games)";
    text = text.empty() ? search : text + "; " + search;
  }
  return text;
}

}  // namespace

// The titles, the alignment row and the cells written by Row must keep the same number and order
// of columns, 18 at present. The text ends with a line break, so the first row can follow
// directly.
std::string ReportWriter::TableHeader() {
  return "| Level | Grid | Cell | L | Lines H/V | Time limit | Pace | Steady s | Steady score | Fast s | Fast score (combos) "
         "| Stars 1/2/3 | Steady-1 | Time left | Fast-3 | 3-Steady | ΔE | Dead end |\n"
         "|---:|---|---:|---:|---|---:|---:|---:|---|---:|---|---|---:|---:|---:|---:|---:|---|\n";
}

// Builds one table line without a line break at its end; Write adds that. Values a level does not
// have become blank cells, so the later columns keep their places.
std::string ReportWriter::Row(const LevelReport& r) {
  std::ostringstream row;
  row << "| " << r.level << " | ";
  // Everything below reads the record, so a report without one has to leave here.
  if (!r.record) {
    row << "missing | | | | | | | | | | | | | | | | |";
    return row.str();
  }
  const LevelGeneratingRecord& rec = *r.record;
  // The stars depend on the level number alone, which is why they can be shown even when no games
  // were played.
  const LevelScoreForStars stars = LevelRules::StarsOf(r.level);
  row << rec.puzzleWidth << "x" << rec.puzzleHeight << " | " << static_cast<int>(r.cellSize) << " | " << rec.lineLength
      << " | " << rec.lines.size() << " (" << r.horizontalLines << "/" << r.verticalLines << ") | "
      << rec.timeLimitInSeconds << " | " << Fixed2(r.fairPace) << " | ";
  if (r.pace) {
    const PaceResult& p = *r.pace;
    // The four margins are subtracted so that a positive number is room to spare. With a limit of
    // 90 and a slowest steady game of 41.2 s, Steady s rounds up to 42 and Time left rounds down
    // to 48, so the two still add up to the limit. 3-Steady may be negative on the early levels,
    // where the star-3 ceiling is not asked.
    row << Seconds(p.steadySeconds) << " | " << p.steadyScore << "-" << p.steadyBestScore << " | "
        << Seconds(p.fastSeconds) << " | " << p.fastScore << " (" << p.fastComboClears << ") | " << stars.star1 << "/"
        << stars.star2 << "/" << stars.star3 << " | " << Signed(p.steadyScore - stars.star1) << " | "
        << Signed(static_cast<int>(std::floor(rec.timeLimitInSeconds - p.steadySeconds))) << " | "
        << Signed(p.fastScore - stars.star3) << " | " << Signed(stars.star3 - p.steadyBestScore) << " | ";
  } else {
    // Four blanks stand for the steady and fast columns before the stars, and four more for the
    // margins after them.
    row << " | | | | " << stars.star1 << "/" << stars.star2 << "/" << stars.star3 << " | | | | | ";
  }
  row << (r.closestToBackground ? Fixed1(r.closestToBackground->deltaE) : "") << " | " << DeadEndText(r.deadEnd) << " |";
  // Only the first problem is added, after the closing bar of the row.
  if (!r.problems.empty()) row << " **" << r.problems.front() << "**";
  return row.str();
}

// All figures are collected before the first output, because the opening section already quotes
// totals over every report. The reports are written in the order given and are not sorted here.
void ReportWriter::Write(std::ostream& out, const std::vector<LevelReport>& reports, const ReportSummary& summary) {
  const ScreenFit fit;
  int lines = 0, horizontal = 0, proven = 0, problems = 0;
  uint64_t states = 0;
  std::map<std::string, int> grids;
  for (const LevelReport& r : reports) {
    // Counts levels, not single problems: a level that breaks three rules adds one.
    if (!r.ok()) ++problems;
    if (r.deadEnd.proven()) ++proven;
    states += r.deadEnd.search.states;
    lines += r.horizontalLines + r.verticalLines;
    horizontal += r.horizontalLines;
    // The keys are text and the map sorts them as text, so 10x12 is listed before 5x6.
    if (r.record) ++grids[std::to_string(r.record->puzzleWidth) + "x" + std::to_string(r.record->puzzleHeight)];
  }
  int maxColumns = 0, maxRows = 0;
  // Each direction is probed alone, with one row or one column, and the largest n that fits is
  // kept. The search stops at 64, so a higher limit would show as 64.
  for (int n = 1; n <= 64; ++n) {
    if (fit.Fits(n, 1)) maxColumns = n;
    if (fit.Fits(1, n)) maxRows = n;
  }
  std::optional<std::pair<int, CellContrast>> nearest;
  for (const LevelReport& r : reports) {
    // The strict comparison keeps the earliest level when two are equally near.
    if (r.closestToBackground && (!nearest || r.closestToBackground->deltaE < nearest->second.deltaE)) {
      nearest = std::pair{r.level, *r.closestToBackground};
    }
  }
  int maxIdeal = 0;
  // Pairs of lowest and highest value, where a first of 0 means that no level has been taken in
  // yet. If no late level has both a record and a pace, the text below shows 0-0.
  std::pair<int, int> lateLimits{0, 0}, lateSteady{0, 0};
  for (const LevelReport& r : reports) {
    // Stands before the continue so that early and missing levels count too; the plan needs only
    // the level number.
    maxIdeal = std::max(maxIdeal, LevelDesigner::PlanOf(r.level, fit).idealLines);
    // The 101 belongs to the words "levels 101-200" further down, and the two have to change
    // together.
    if (r.level < 101 || !r.record || !r.pace) continue;
    const int t = r.record->timeLimitInSeconds;
    const int s = static_cast<int>(std::ceil(r.pace->steadySeconds));
    // Limits of 120, 95 and 140 in turn give (120, 120), (95, 120) and (95, 140).
    lateLimits = lateLimits.first == 0 ? std::pair{t, t} : std::pair{std::min(lateLimits.first, t), std::max(lateLimits.second, t)};
    lateSteady = lateSteady.first == 0 ? std::pair{s, s} : std::pair{std::min(lateSteady.first, s), std::max(lateSteady.second, s)};
  }
  out << "# Level layouts\n\n"
      << "Made and checked by `levelgen` (tools/levelgen). Regenerate the 200 layouts and this file with\n"
      << "`levelgen generate --jobs 2 --deep`; check layouts with `levelgen validate resources/Levels` (the test\n"
      << "`test_levelgen` does the same on every build).\n\n";

  out << "## Figures of this run\n\n";
  // A generating time of 0 means that the run only validated. The sentence is finished by the
  // shared part below, for example "Generating all 200 levels: 12.3 s; validating them: 3.0 s".
  if (summary.generateSeconds > 0) {
    out << "- Generating all 200 levels: " << Fixed1(summary.generateSeconds) << " s; validating them";
  } else {
    out << "- Validating the 200 levels";
  }
  out << ": " << Fixed1(summary.validateSeconds) << " s; " << summary.jobs << " worker thread(s)"
      << (summary.deep ? ", state search run on every level" : "") << ".\n";
  out << "- Levels with a problem: " << problems << "; map problems: " << summary.mapProblems.size() << ".\n";
  // The two leading spaces nest each map problem under the bullet above.
  for (const std::string& p : summary.mapProblems) out << "  - " << p << "\n";
  out << "- Levels proved free of dead ends: " << proven << " of " << reports.size() << "; states searched: " << states
      << ".\n";
  // Without a measured cell nearest is empty and must not be read, so the whole bullet is left
  // out.
  if (nearest) {
    out << "- The cell nearest to the background: ΔE " << Fixed1(nearest->second.deltaE) << " ("
        << BackgroundContrast::Hex(nearest->second.color) << ", level " << nearest->first << ", line "
        << nearest->second.line << ").\n";
  }
  // Multiplying by 100 before the whole-number division keeps the percentage: 1 of 3 gives 33,
  // where dividing first would give 0. A run without lines prints 0 instead of dividing by zero.
  out << "- Lines: " << lines << ", of them horizontal: " << horizontal << " ("
      << (lines ? 100 * horizontal / lines : 0) << "%). Grid sizes used: " << grids.size() << ":";
  for (const auto& [grid, count] : grids) out << " " << grid << " (" << count << ")";
  out << ".\n\n";

  // The sizes come from ScreenFit and LayoutLimits, and the largest grid from the probing above.
  // The banner's 320 x 50 and 168.75 and the first estimate are plain text and do not follow a
  // change in the code.
  out << "## Screen fit\n\n"
      << "Cells must be at least " << Num(fit.minCellSize) << " layout units on a " << Num(fit.screenWidth) << " x "
      << Num(fit.screenHeight) << " portrait screen. Taken away: the top bar with the hint strip (" << Num(fit.topBarAndHintStrip)
      << "), the banner space (" << Num(fit.bannerSpace) << ") and a side margin of " << Num(fit.sideMargin)
      << " on each side, which leaves " << Num(fit.AreaWidth()) << " x " << Num(fit.AreaHeight())
      << ". These are the game view's own numbers (src/game/GameViewLayout.h: top bar "
      << Num(LayoutLimits::kTopBarHeight) << ";\nsrc/boardview/HintCellsStrip.h: hint strip " << Num(LayoutLimits::kHintStripHeight)
      << "; src/boardview/GameCanvasView.cpp: a 320 x 50 banner across the 1080 width, 168.75, and a\n"
      << "layout area that may span the full width), which replace the first estimate of 420 + 170 and a 40-unit\n"
      << "margin. The largest grids are therefore " << maxColumns << " columns by " << maxRows << " rows.\n\n";

  // Thresholds are printed from the classes that own them, but the level ranges of the line
  // lengths and the 240 pool colours are typed in. The state budget and the number of random games
  // are the defaults of DeadEndSearch::Options, whatever options a run was given.
  out << "## Checks of every level\n\n"
      << "1. Format: every key of the layout present with its JSON type, no unknown key; `lineLength` 5 for\n"
      << "   levels 1-5, 4 for 6-40, 3 for 41-200; every line of that length; at least one line; a positive time\n"
      << "   limit; colour channels 0-255; every insertion valid on the grid the earlier ones leave.\n"
      << "2. Fit, as above.\n"
      << "3. Colours apart from the background: every cell of every line, shaded as the board shades it, lies at\n"
      << "   least ΔE " << Num(BackgroundContrast::minDeltaE) << " from the background "
      << BackgroundContrast::Hex(BackgroundContrast::background)
      << " (CIEDE2000, sRGB with the D65 white).\n"
      << "   " << NearPoolColours() << " of the 240 pool colours are nearer than that; the generator still draws from the whole pool, and\n"
      << "   the levels are chosen among boards that did not draw them (column ΔE: the level's nearest cell).\n"
      << "   Then the colour rules of `levelgen colours` (ColourRules: steps within a line and touching cells of\n"
      << "   different lines no closer than the level's difficulty allows, gradients in order, and the colour-vision\n"
      << "   assist's proof for each deficiency); the generator mends a level that breaks one (`levelgen recolour`).\n"
      << "4. No dead end. The board depends only on which lines remain (each column keeps its cells in order), so\n"
      << "   a state is a set of lines. A line can be blocked only by lines with a cell under one of its cells\n"
      << "   (horizontal line) or between its cells (vertical line), and a line none of whose blockers remain is\n"
      << "   clearable. When these blockers can be put in order (no cycle), every set of remaining lines has a\n"
      << "   clearable line, so none of the 2^N states is a dead end: \"none (order)\". The game's generator only\n"
      << "   makes such boards. Otherwise, and on every level with `--deep`, the reachable states are searched\n"
      << "   with stubborn sets (in each state only clears that the others cannot disturb are followed, which still\n"
      << "   reaches every dead end); past " << DeadEndSearch::Options{}.stateBudget
      << " states it falls back to " << DeadEndSearch::Options{}.playouts << " random games.\n"
      << "5. A fair time limit: a player who clears a line every " << Num(FairPace::steadySecondsPerLine)
      << " s without a combo reaches star 1 without extra seconds, and one who\n"
      << "   clears a line every " << Num(FairPace::fastSecondsPerLine)
      << " s, keeping the combo, reaches star 3; from level " << FairPace::lastGenerousLevel + 1
      << " on the first does not reach star 3 too. A level's pace (column Pace)\n"
      << "   is the slowest clearing, in seconds a line without combos, that still reaches star 1 (the time bonus\n"
      << "   counted); neighbouring levels' paces differ by at most a third. `levelgen pace` proves this and\n"
      << "   prints the figures; `levelgen retime` sets every level's limit, changing nothing else in its file.\n"
      << "6. Across the map: both orientations in every level and " << Num(MapCheck::minHorizontalShare * 100) << "-"
      << Num(MapCheck::maxHorizontalShare * 100) << "% horizontal lines in every ten levels; the same grid at most "
      << MapCheck::maxSameGridRun << " levels in a row and at least " << MapCheck::minGridSizes
      << " grid sizes; no two levels alike\n"
      << "   (same shape of lines, also mirrored); within each line length the time limit and the steady seconds\n"
      << "   grow: every block of ten levels at least " << Num(MapCheck::blockTolerance * 100)
      << "% of the block before, the last block at least " << Num(MapCheck::minGrowth)
      << " times the first, and no level below " << Num(MapCheck::dipFloor * 100) << "% of the highest of the "
      << MapCheck::dipLookBack << " before it.\n\n";

  // With 12 lines left and 4 clearable, a steady clear takes 1.5 + 1.2 * 12 / 4 = 5.1 s. Even with
  // every line clearable it takes 2.7 s, over the 2 s window, which is what the typed "never" in
  // the table rests on. The fast player needs 1.3 s at best and stays inside the window while
  // lines left / clearable lines is below 2.4. Changing these constants can make the words in the
  // table untrue.
  out << "## Player model\n\n"
      << "Before each clear the player looks for a clearable line, which takes `find` seconds times (lines left /\n"
      << "clearable lines); the drag, release and fall take `clear` seconds. The player clears any clearable\n"
      << "line, without planning, so games differ; each player plays " << Pacing::gamesPerPlayer
      << " games on every level. Points follow the game: (100 + 10 x combo) x line length a clear, the combo\n"
      << "rising when a clear comes less than " << Num(PlayerModel::comboWindowSeconds)
      << " s after the previous one, and " << PlayerModel::secondsBonus
      << " points a second left (rounded up) at the win.\n\n"
      << "| Player | clear | find | combos | judged by |\n|---|---:|---:|---|---|\n"
      << "| steady | " << Num(PlayerModel::steady.clearSeconds) << " | " << Num(PlayerModel::steady.findSeconds)
      << " | never (a clear always takes over 2 s) | slowest and lowest game for star 1, highest for star 3 |\n"
      << "| fast | " << Num(PlayerModel::fast.clearSeconds) << " | " << Num(PlayerModel::fast.findSeconds)
      << " | when the line is easy to spot | median game |\n\n";

  // A clear of 3 cells without a combo is worth 300 points, so a star 1 of 6000 counts 20 lines.
  // The ranges are found by asking the target functions for the first and last level of each line
  // length, the last being one before the first of the next length. Grids and seeds are the
  // defaults of LevelDesigner::Options. The lines a grid can hold are its cells times the density,
  // divided by 3 and cut to a whole number. The paragraph on level 1 is typed and has to be kept
  // in step with that board by hand.
  out << "## Difficulty curve\n\n"
      << "Difficulty is measured as the steady player's seconds for the level. Each level asks for the lines\n"
      << "star 1 counts (star1 / (100 x line length)), as far as a grid that fits holds them at a density of at\n"
      << "most " << Num(LevelDesigner::maxDensity) << " (up to " << LevelDesigner::maxFewerLines
      << " fewer where the stars leave no time limit otherwise); a density of lines that rises across each\n"
      << "line length (" << Fixed2(LevelDesigner::TargetDensity(1)) << " at its first level to "
      << Fixed2(LevelDesigner::TargetDensity(LevelRules::lastLevel)) << " at its last); and a hardness (steady seconds per line) that\n"
      << "rises across each line length (5 cells: " << Fixed2(LevelDesigner::TargetHardness(1)) << " to "
      << Fixed2(LevelDesigner::TargetHardness(LevelRules::firstLevelOfLength4 - 1)) << ", 4 cells: "
      << Fixed2(LevelDesigner::TargetHardness(LevelRules::firstLevelOfLength4)) << " to "
      << Fixed2(LevelDesigner::TargetHardness(LevelRules::firstLevelOfLength3 - 1)) << ", 3 cells: "
      << Fixed2(LevelDesigner::TargetHardness(LevelRules::firstLevelOfLength3)) << " to "
      << Fixed2(LevelDesigner::TargetHardness(LevelRules::lastLevel)) << "),\n"
      << Num((1 - LevelDesigner::breatherHardness) * 100)
      << "% lower on every level ending in 7 for relief. The star thresholds have their own dips, which the line\n"
      << "counts follow, and each change of line length starts easier again. Among "
      << LevelDesigner::Options{}.gridsPerLevel << " grids x " << LevelDesigner::Options{}.seedsPerGrid
      << " generator seeds whose cells all stand out\n"
      << "from the background (up to " << LevelDesigner::Options{}.maxSeedsPerGrid
      << " seeds tried a grid) the board closest to the\n"
      << "hardness is taken, avoiding the previous level's grid and favouring rarely used ones. The time limit is\n"
      << "the fair one of check 5 at a target pace that eases from " << Num(FairPace::TargetPace(1))
      << " s a line on level 1 to " << Num(FairPace::TargetPace(FairPace::lastGenerousLevel))
      << " s on level " << FairPace::lastGenerousLevel << ", then from\n"
      << Num(FairPace::TargetPace(LevelRules::firstLevelOfLength4)) << " to "
      << Num(FairPace::TargetPace(LevelRules::firstLevelOfLength3 - 1)) << " s over the lines of 4 and from "
      << Num(FairPace::TargetPace(LevelRules::firstLevelOfLength3)) << " to "
      << Num(FairPace::TargetPace(LevelRules::lastLevel)) << " s over the lines of 3, shortened where the\n"
      << "steady player would otherwise reach star 3.\n\n"
      << "Late in the map star 1 counts more lines (up to " << maxIdeal
      << ") than a grid that fits can hold (about " << int(maxColumns * maxRows * LevelDesigner::maxDensity / 3) << " of 3 cells). The rest of star 1 then\n"
      << "comes from the time bonus: in levels 101-200 the time limits are " << lateLimits.first << "-"
      << lateLimits.second << " s while the slowest steady game takes " << lateSteady.first << "-" << lateSteady.second
      << " s.\nThe thresholds and the cell size leave no other way.\n\n"
      << "Level 1 is drawn by hand: a 5 x 6 grid whose first line to clear is the vertical line in the middle\n"
      << "column, rows 0 to 4, inserted last. It lies under the guide's window both as the game describes it (one\n"
      << "cell wide, five cells tall, centred across the board and half a cell below its middle) and as the board\n"
      << "view draws it (around the last line inserted). Clearing it joins the bottom line again; three clears win.\n\n";

  // Explains the columns whose titles are short, so a change to a figure in Row needs a change
  // here too. The blank line at the end separates the paragraph from the table, which Markdown
  // would otherwise run together.
  out << "## Levels\n\n"
      << "Steady s / Fast s: seconds of the slowest steady game and of the median fast game. Steady score: lowest\n"
      << "and highest steady final score. Steady-1: lowest steady score minus star 1. Time left: time limit minus\n"
      << "the slowest steady game. Fast-3: median fast score minus star 3. 3-Steady: star 3 minus the highest\n"
      << "steady score. ΔE: the distance of the level's nearest cell from the background. Dead end: the result of\n"
      << "the order proof and of the state search.\n\n";
  out << TableHeader();
  // Exactly one line break follows each row, since a blank line would end the table.
  for (const LevelReport& r : reports) out << Row(r) << "\n";
}

}  // namespace quorvel
