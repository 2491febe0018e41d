#pragma once
// Everything checked about one level: its layout (LayoutCheck), that every cell stands
// out from the background (BackgroundContrast), that no state the player can reach is
// a dead end, and that its time limit is fair (FairPace). The player model's games
// (Pacing) are kept for the report and the difficulty curve.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelGeneratingRecord.h"
#include "levelgen/BackgroundContrast.h"
#include "levelgen/DeadEndSearch.h"
#include "levelgen/Pacing.h"
#include "levelgen/ScreenFit.h"

namespace quorvel {

struct DeadEndCheck {
  bool orderProof = false;  // the blockers are ordered: none of the 2^N states is a dead end
  bool searched = false;    // the state search ran
  DeadEndResult search;
  bool deadEndFound() const { return searched && search.deadEndFound; }
  bool proven() const { return orderProof || (searched && search.exhaustive && !search.deadEndFound); }
};

struct LevelReport {
  std::string name;  // the file, or "level N"
  int level = 0;     // 0: not known
  std::optional<LevelGeneratingRecord> record;
  std::vector<std::string> problems;
  std::vector<std::string> notes;  // not faults, but worth telling
  int horizontalLines = 0;
  int verticalLines = 0;
  float cellSize = 0;
  DeadEndCheck deadEnd;
  std::optional<PaceResult> pace;
  double fairPace = 0;  // FairPace::PassPace, 0 when not played
  std::optional<CellContrast> closestToBackground;
  std::string signature;
  bool ok() const { return problems.empty(); }
};

class LevelValidator {
 public:
  struct Options {
    ScreenFit fit;
    // Also run the state search when the order already proves there is no dead end.
    bool deep = false;
    DeadEndSearch::Options search;
  };

  static LevelReport ValidateRecord(const LevelGeneratingRecord& record, int level, const Options& options);
  // level 0: taken from the file name (LayoutCheck::LevelOfFile).
  static LevelReport ValidateFile(const std::filesystem::path& file, int level, const Options& options);

 private:
  static void CheckPlay(const LevelGeneratingRecord& record, const Options& options, LevelReport& report);
};

}  // namespace quorvel
