#pragma once
// The levelgen command line:
//   levelgen validate [--deep] [--jobs N] [--level N] PATH...
//   levelgen generate [--out DIR] [--report FILE] [--jobs N] [--deep]
//   levelgen report [--deep] [--jobs N] DIR FILE
//   levelgen retime [DIR]
//   levelgen pace [DIR]
//   levelgen colours [--table] [--jobs N] DIR
//   levelgen recolour [--jobs N] DIR
//   levelgen sheet DIR FILE.png
// Problems go to err as "<file>: <problem>"; the exit code is 0 when everything
// passes, 1 when something does not, 2 for a wrong command line.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "levelgen/LevelValidator.h"

namespace quorvel {

class LevelgenCommand {
 public:
  static constexpr int ok = 0;
  static constexpr int failed = 1;
  static constexpr int usage = 2;

  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  static std::string Usage();

  // Validates a directory as the level map: 1.json ... 200.json, then the map checks.
  // reports[i] is level i + 1; problems holds the map problems and files that do not belong.
  static std::vector<LevelReport> ValidateMap(const std::filesystem::path& dir, const LevelValidator::Options& options,
                                              int jobs, std::vector<std::string>& problems);

 private:
  static int Validate(const std::vector<std::string>& paths, const LevelValidator::Options& options, int jobs, int level,
                      std::ostream& out, std::ostream& err);
  static int Generate(const std::filesystem::path& outDir, const std::filesystem::path& reportFile,
                      const LevelValidator::Options& options, int jobs, bool quick, std::ostream& out,
                      std::ostream& err);
  // Gives every level of dir the time limit FairPace asks for, rewriting only the
  // number of "timeLimitInSeconds" in each file.
  static int Retime(const std::filesystem::path& dir, std::ostream& out, std::ostream& err);
  // Proves the fair pace of every level of dir and prints each level's figures.
  static int Pace(const std::filesystem::path& dir, std::ostream& out, std::ostream& err);
  static int Report(const std::filesystem::path& dir, const std::filesystem::path& reportFile,
                    const LevelValidator::Options& options, int jobs, std::ostream& out, std::ostream& err);
};

}  // namespace quorvel
