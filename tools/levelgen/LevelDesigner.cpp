#include "levelgen/LevelDesigner.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <variant>

#include "board/PuzzleGenerator.h"
#include "levelgen/BackgroundContrast.h"
#include "levelgen/ClearingSpace.h"
#include "levelgen/LevelRecolour.h"
#include "levelgen/LevelRules.h"
#include "levelgen/LevelSignature.h"

namespace quorvel {
namespace {

struct Candidate {
  LevelGeneratingRecord record;
  GridSize grid;
  uint64_t seed = 0;
  double hardness = 0;
  TimeWindow window;
  std::string signature;
};

// Steady seconds per line, without level 1's guide.
double Hardness(const PaceGames& games, int lines) {
  double slowest = 0;
  for (const PlayedGame& g : games.steady) slowest = std::max(slowest, g.seconds);
  if (games.level == LevelRules::firstLevel) slowest -= Pacing::firstLevelGuideSeconds;
  return lines > 0 ? slowest / lines : 0;
}

std::optional<Candidate> Evaluate(const LevelGeneratingRecord& record, int level, GridSize grid, uint64_t seed) {
  const std::variant<ClearingSpace, std::string> built = ClearingSpace::Build(record);
  const ClearingSpace* space = std::get_if<ClearingSpace>(&built);
  if (!space || !space->BlockingOrder()) return std::nullopt;
  PuzzleGenerator::ReplayResult replay = PuzzleGenerator::Replay(record);
  if (!replay.board) return std::nullopt;
  Candidate c;
  c.record = record;
  c.grid = grid;
  c.seed = seed;
  const PaceGames games = Pacing::Play(*space, level);
  c.hardness = Hardness(games, space->lineCount());
  c.window = Pacing::Window(games);
  c.signature = LevelSignature::Of(*replay.board);
  return c;
}

// fewer: lines left out of each grid's count, for levels whose star window is too
// narrow for a board of all the lines star 1 counts.
std::vector<Candidate> CandidatesOf(const LevelPlan& plan, const LevelDesigner::Options& options, int fewer) {
  std::vector<Candidate> result;
  for (size_t g = 0; g < plan.grids.size() && static_cast<int>(g) < options.gridsPerLevel; ++g) {
    GridChoice choice = plan.grids[g];
    choice.lines -= fewer;
    if (choice.lines < 1) continue;
    // Most seeds draw a colour too close to the background somewhere on a large board
    // (15 of the 240 pool colours are), so many are tried for a few clear ones.
    int found = 0;
    for (int i = 0; i < options.maxSeedsPerGrid && found < options.seedsPerGrid; ++i) {
      const uint64_t seed = uint64_t(plan.level) * 1000003u + uint64_t(choice.grid.width) * 7919u +
                            uint64_t(choice.grid.height) * 104729u + uint64_t(i) * 15485863u +
                            uint64_t(fewer) * 2654435761u + 1u;
      std::optional<LevelGeneratingRecord> record = PuzzleGenerator::Generate(
          choice.grid.width, choice.grid.height, plan.lineLength, choice.lines, seed);
      if (!record || static_cast<int>(record->lines.size()) != choice.lines) continue;
      if (!BackgroundContrast::Problems(*record).empty()) continue;
      ++found;
      if (std::optional<Candidate> c = Evaluate(*record, plan.level, choice.grid, seed)) result.push_back(std::move(*c));
    }
  }
  return result;
}

int RoundUpTo5(int t) { return (t + 4) / 5 * 5; }

// Close to the recent limits, inside the window, on a multiple of 5 where it can be.
int ChooseTimeLimit(const TimeWindow& window, int target) {
  int t = std::clamp(target, window.lowest, window.highest);
  if (RoundUpTo5(t) <= window.highest) t = RoundUpTo5(t);
  return t;
}

}  // namespace

double LevelDesigner::Progress(int level) {
  int first = 1, last = LevelRules::firstLevelOfLength4 - 1;
  if (level >= LevelRules::firstLevelOfLength3) {
    first = LevelRules::firstLevelOfLength3;
    last = LevelRules::lastLevel;
  } else if (level >= LevelRules::firstLevelOfLength4) {
    first = LevelRules::firstLevelOfLength4;
    last = LevelRules::firstLevelOfLength3 - 1;
  }
  return last > first ? double(level - first) / double(last - first) : 0;
}

double LevelDesigner::TargetDensity(int level) { return 0.78 + 0.14 * Progress(level); }

double LevelDesigner::TargetHardness(int level) {
  const double p = Progress(level);
  double hardness = 0;
  switch (LevelRules::LineLengthOf(level)) {
    case 5: hardness = 3.2 + 0.6 * p; break;
    case 4: hardness = 3.6 + 1.8 * p; break;
    default: hardness = 3.8 + 2.4 * p; break;
  }
  return IsBreather(level) ? hardness * breatherHardness : hardness;
}

LevelGeneratingRecord LevelDesigner::FirstLevel() {
  // 5 x 6 cells. The bottom row is one line; a vertical line on the right stands on
  // it; the first line to clear is the vertical one in the middle column, rows 0 to 4,
  // which lifts the middle of the bottom line to the top row. The guide's window, one
  // cell wide and five tall, half a cell below the board's centre, covers exactly it.
  // Clearing it brings the bottom line together again: three clears win.
  const int length = 5;
  std::vector<LevelGeneratingLine> lines = {
      {0, 0, true, length, IntColor{244, 192, 47, 255}, IntColor{239, 108, 67, 255}},
      {4, 1, false, length, IntColor{77, 175, 124, 255}, IntColor{37, 176, 230, 255}},
      {2, 0, false, length, IntColor{93, 95, 132, 255}, IntColor{250, 134, 190, 255}},
  };
  return LevelGeneratingRecord(5, 6, length, 0, lines);
}

LevelPlan LevelDesigner::PlanOf(int level, const ScreenFit& fit) {
  LevelPlan plan;
  plan.level = level;
  plan.lineLength = LevelRules::LineLengthOf(level);
  const int star1 = LevelRules::StarsOf(level).star1;
  plan.idealLines = std::max(1, (star1 + 100 * plan.lineLength - 1) / (100 * plan.lineLength));
  plan.density = TargetDensity(level);
  plan.hardness = TargetHardness(level);

  std::vector<std::pair<double, GridChoice>> ranked;
  for (int w = plan.lineLength; w <= 32; ++w) {
    for (int h = plan.lineLength; h <= 32; ++h) {
      if (!fit.Fits(w, h)) continue;
      const double aspect = double(h) / w;
      if (aspect < 0.75 || aspect > 2.0) continue;
      GridChoice choice;
      choice.grid = GridSize{w, h};
      choice.lines = std::min(plan.idealLines, int(w * h * maxDensity / plan.lineLength));
      choice.density = double(choice.lines * plan.lineLength) / (w * h);
      if (choice.lines < 1 || choice.density < minDensity) continue;
      const double shortfall = double(plan.idealLines - choice.lines) / plan.idealLines;
      ranked.emplace_back(std::abs(choice.density - plan.density) + 1.5 * shortfall, choice);
    }
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [cost, choice] : ranked) plan.grids.push_back(choice);
  return plan;
}

std::vector<LevelDesigner::Designed> LevelDesigner::DesignAll(const Options& options) {
  const int count = LevelRules::lastLevel;
  std::vector<LevelPlan> plans(static_cast<size_t>(count) + 1);
  std::vector<std::vector<Candidate>> candidates(static_cast<size_t>(count) + 1);
  std::atomic<int> next{LevelRules::firstLevel + 1};
  auto work = [&] {
    for (int level = next++; level <= count; level = next++) {
      LevelPlan plan = PlanOf(level, options.fit);
      std::vector<Candidate>& found = candidates[static_cast<size_t>(level)];
      for (int fewer = 0; fewer <= maxFewerLines; ++fewer) {
        std::vector<Candidate> more = CandidatesOf(plan, options, fewer);
        const bool any = std::any_of(more.begin(), more.end(), [](const Candidate& c) { return !c.window.empty(); });
        for (Candidate& c : more) found.push_back(std::move(c));
        if (any) break;
      }
      plans[static_cast<size_t>(level)] = std::move(plan);
    }
  };
  std::vector<std::thread> threads;
  for (int j = 0; j < std::max(1, options.jobs); ++j) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();

  std::vector<Designed> designed(static_cast<size_t>(count));
  std::set<std::string> signatures;
  // Level 1 by hand, with the shortest limit the early rule allows (rounded up to 5).
  {
    const LevelGeneratingRecord first = FirstLevel();
    std::optional<Candidate> c = Evaluate(first, 1, GridSize{first.puzzleWidth, first.puzzleHeight}, 0);
    Designed& d = designed[0];
    d.record = first;
    if (c) {
      d.hardness = c->hardness;
      d.window = c->window;
      d.record.timeLimitInSeconds = ChooseTimeLimit(c->window, 0);
      signatures.insert(c->signature);
    }
  }
  std::map<std::pair<int, int>, int> usage;
  std::vector<int> recentLimits;
  GridSize previous{designed[0].record.puzzleWidth, designed[0].record.puzzleHeight};
  int previousLength = designed[0].record.lineLength;
  for (int level = LevelRules::firstLevel + 1; level <= count; ++level) {
    const LevelPlan& plan = plans[static_cast<size_t>(level)];
    if (plan.lineLength != previousLength) recentLimits.clear();
    int target = 0;
    for (int t : recentLimits) target = std::max(target, t);
    target = int(std::ceil(0.92 * target));
    const Candidate* best = nullptr;
    double bestCost = 0;
    for (const Candidate& c : candidates[static_cast<size_t>(level)]) {
      if (c.window.empty() || signatures.count(c.signature)) continue;
      const int lines = static_cast<int>(c.record.lines.size());
      double cost = std::abs(c.hardness - plan.hardness) / plan.hardness;
      cost += 1.5 * double(plan.idealLines - lines) / plan.idealLines;
      cost += 0.04 * usage[{c.grid.width, c.grid.height}];
      if (c.grid == previous) cost += 10;
      // Time limits follow the recent ones: a dip or a jump of more than 15% costs.
      if (target > 0 && target > c.window.highest) cost += double(target - c.window.highest) / target;
      if (target > 0 && c.window.lowest > 1.15 * target) cost += (c.window.lowest - 1.15 * target) / target;
      if (!best || cost < bestCost) {
        best = &c;
        bestCost = cost;
      }
    }
    Designed& d = designed[static_cast<size_t>(level - 1)];
    if (!best) continue;  // left empty: the validation reports it
    d.record = best->record;
    d.seed = best->seed;
    d.hardness = best->hardness;
    d.window = best->window;
    d.record.timeLimitInSeconds = ChooseTimeLimit(best->window, target);
    signatures.insert(best->signature);
    ++usage[{best->grid.width, best->grid.height}];
    previous = best->grid;
    previousLength = plan.lineLength;
    recentLimits.push_back(d.record.timeLimitInSeconds);
    if (recentLimits.size() > 4) recentLimits.erase(recentLimits.begin());
  }
  // The pool draws colours at random; the colour rules mend what they let through.
  for (size_t i = 0; i < designed.size(); ++i) {
    designed[i].record = LevelRecolour::Recolour(designed[i].record, static_cast<int>(i) + 1).record;
  }
  return designed;
}

}  // namespace quorvel
