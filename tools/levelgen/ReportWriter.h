#pragma once
// Writes REPORT.md: how the levels are made and judged, the figures of the run, and
// a row per level.
#include <ostream>
#include <string>
#include <vector>

#include "levelgen/LevelValidator.h"

namespace quorvel {

struct ReportSummary {
  double generateSeconds = 0;  // 0: the layouts were not generated in this run
  double validateSeconds = 0;
  int jobs = 1;
  bool deep = false;
  std::vector<std::string> mapProblems;
};

class ReportWriter {
 public:
  // reports[i] is level i + 1.
  static void Write(std::ostream& out, const std::vector<LevelReport>& reports, const ReportSummary& summary);
  // The table row of one level (also read back by the tests).
  static std::string Row(const LevelReport& report);
  static std::string TableHeader();
};

}  // namespace quorvel
