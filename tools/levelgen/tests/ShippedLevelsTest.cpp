// The layouts shipped in resources/Levels: every one passes every check, and the
// report describes them as they are.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "levelgen/LevelRules.h"
#include "levelgen/LevelgenCommand.h"

namespace quorvel {
namespace {

// The whole map is validated once for the suite and the tests only read the result, so they can
// run in any order.
class ShippedLevelsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The problem list must exist before the call below, which fills it through the reference.
    problems_ = new std::vector<std::string>();
    reports_ = new std::vector<LevelReport>(
        LevelgenCommand::ValidateMap(QUORVEL_LEVELS_DIR, LevelValidator::Options{}, 2, *problems_));
  }
  static void TearDownTestSuite() {
    delete reports_;
    delete problems_;
  }
  static std::vector<LevelReport>* reports_;
  static std::vector<std::string>* problems_;
};

std::vector<LevelReport>* ShippedLevelsTest::reports_ = nullptr;
std::vector<std::string>* ShippedLevelsTest::problems_ = nullptr;

TEST_F(ShippedLevelsTest, EveryLayoutPasses) {
  // Without this check an empty result would pass, since the loop would have nothing to report.
  ASSERT_EQ(reports_->size(), static_cast<size_t>(LevelRules::lastLevel));
  for (const LevelReport& r : *reports_) {
    // A non-fatal failure per problem lists all of them in one run.
    for (const std::string& p : r.problems) ADD_FAILURE() << r.name << ": " << p;
  }
}

TEST_F(ShippedLevelsTest, TheMapPasses) {
  for (const std::string& p : *problems_) ADD_FAILURE() << p;
}

TEST_F(ShippedLevelsTest, NoLevelHasADeadEnd) {
  for (const LevelReport& r : *reports_) EXPECT_TRUE(r.deadEnd.proven()) << r.name;
}

// A layout edited without regenerating the report leaves the report describing another level.
TEST_F(ShippedLevelsTest, TheReportDescribesTheShippedLayouts) {
  std::ifstream in(std::string(QUORVEL_LEVELS_DIR) + "/../../tools/levelgen/REPORT.md");
  ASSERT_TRUE(in);
  std::map<int, std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    // A row opens with a bar, so cells[0] is empty and the level number sits in cells[1]; the
    // later checks read up to cells[6], hence the minimum of 7 cells.
    for (std::string cell; std::getline(s, cell, '|');) cells.push_back(cell);
    if (cells.size() < 7 || line.rfind("| ", 0) != 0) continue;
    try {
      // Heading rows have no number here, so the conversion throws and the row is skipped. If a
      // level appears twice, the later row wins.
      rows[std::stoi(cells[1])] = cells;
    } catch (const std::exception&) {
    }
  }
  for (const LevelReport& r : *reports_) {
    // Fatal, because the record is dereferenced below; the row lookup is guarded for the same
    // reason.
    ASSERT_TRUE(r.record) << r.name;
    auto it = rows.find(r.level);
    ASSERT_NE(it, rows.end()) << "no row for level " << r.level;
    const std::vector<std::string>& cells = it->second;
    const LevelGeneratingRecord& rec = *r.record;
    // Appended, not prepended: GCC 12 at -O3 warns of a false overlap in " " + text.
    std::string grid = " ";
    grid += std::to_string(rec.puzzleWidth) + "x" + std::to_string(rec.puzzleHeight) + " ";
    // The grid is compared as text, including one space on each side, whereas the number
    // conversions below skip leading spaces.
    EXPECT_EQ(cells[2], grid) << "level " << r.level;
    EXPECT_EQ(std::stoi(cells[5]), static_cast<int>(rec.lines.size())) << "level " << r.level;
    EXPECT_EQ(std::stoi(cells[6]), rec.timeLimitInSeconds) << "level " << r.level;
  }
}

}  // namespace
}  // namespace quorvel
