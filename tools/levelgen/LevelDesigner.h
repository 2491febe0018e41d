#pragma once
// Makes the 200 layouts. Level 1 is drawn by hand for the guide over its first line;
// every other level is the record of a run of the game's own generator, picked from
// several grids and seeds:
// - lines: as many as star 1 counts (star1 / (100 x line length)), as far as a grid
//   that fits the screen holds them at a density of at most 0.95 (a few fewer where
//   the stars leave no time limit otherwise);
// - grid: one that holds those lines at about the density the level asks for (denser
//   further into each line length), not the previous level's grid, rarely used ones first;
// - only boards whose every cell stands out from the background (BackgroundContrast),
//   their colours then mended where they break a colour rule (LevelRecolour);
// - the board whose steady player's seconds per line come closest to the level's
//   hardness, which grows across each line length with a breather every tenth level;
// - the time limit inside the window the pacing rules leave, kept close to the recent
//   limits so that they grow with only small dips.
#include <cstdint>
#include <string>
#include <vector>

#include "board/LevelGeneratingRecord.h"
#include "levelgen/Pacing.h"
#include "levelgen/ScreenFit.h"

namespace quorvel {

struct GridSize {
  int width = 0;
  int height = 0;
  bool operator==(const GridSize&) const = default;
};

struct GridChoice {
  GridSize grid;
  int lines = 0;
  double density = 0;
};

struct LevelPlan {
  int level = 0;
  int lineLength = 0;
  int idealLines = 0;         // lines star 1 counts
  double density = 0;         // cells of lines / cells of the grid asked for
  double hardness = 0;        // steady seconds per line asked for
  std::vector<GridChoice> grids;  // best first
};

class LevelDesigner {
 public:
  struct Options {
    ScreenFit fit;
    int jobs = 2;
    int gridsPerLevel = 6;
    int seedsPerGrid = 12;     // boards whose every cell stands out from the background
    int maxSeedsPerGrid = 20000;  // seeds tried for them
  };
  struct Designed {
    LevelGeneratingRecord record;
    uint64_t seed = 0;  // 0 for the hand-made level 1
    double hardness = 0;
    TimeWindow window;
  };

  static constexpr double maxDensity = 0.95;
  // Lines a level may have fewer than star 1 counts when its stars leave no room otherwise.
  static constexpr int maxFewerLines = 3;
  static constexpr int breatherEvery = 10;

  // The hand-made level 1, without its time limit.
  static LevelGeneratingRecord FirstLevel();
  static LevelPlan PlanOf(int level, const ScreenFit& fit);
  // Levels 1..200 in order (entry i is level i + 1).
  static std::vector<Designed> DesignAll(const Options& options);

  // Position of level inside the levels of its line length, 0 at the first and 1 at the last.
  static double Progress(int level);
  static bool IsBreather(int level) { return level % breatherEvery == 7; }
  static constexpr double breatherHardness = 0.85;
  // Cells of lines / cells of the grid asked for.
  static double TargetDensity(int level);
  // Steady seconds per line asked for.
  static double TargetHardness(int level);
  // Lowest density asked for: boards thinner than this are not considered.
  static constexpr double minDensity = 0.6;
};

}  // namespace quorvel
