/*
 * Checks the log's file output: the stamp on each line, rotation by size, and what happens when
 * the file cannot be opened. Tests point the process-wide LogSettings at a file in a temporary
 * folder, log through the ordinary Log call and read the lines back.
 */
#include "platform/base/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>

namespace quorvel {
namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::path(::testing::TempDir()) / "log-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    LogSettings::SetEchoToStderr(false);
  }
  void TearDown() override {
    // The settings outlive the test, so the file is closed before its folder is removed and the
    // echo is turned back on for whatever runs next.
    LogSettings::CloseFile();
    LogSettings::SetEchoToStderr(true);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  static std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  fs::path root_;
};

TEST_F(LogFileTest, LinesAreStampedInUtcAndTheFolderIsMade) {
  const fs::path file = root_ / "state" / "quorvel" / "quorvel.log";
  ASSERT_TRUE(LogSettings::SetFile(file));
  Log("[LogFileTest][Stamp] first");
  Log("[LogFileTest][Stamp] second");
  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 2u);
  const std::regex stamped(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \[LogFileTest\]\[Stamp\] (first|second))");
  for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line, stamped)) << line;
  // The first 23 characters run to the milliseconds at fixed width, so comparing them as text
  // compares the times.
  EXPECT_LE(lines[0].substr(0, 23), lines[1].substr(0, 23));
}

TEST_F(LogFileTest, RotatesAtTheLimitKeepingTwoOldFiles) {
  const fs::path file = root_ / "quorvel.log";
  // Each line is 25 bytes of stamp, 40 of text and its newline: three fit in 200 bytes.
  const std::string text(36, 'x');
  ASSERT_TRUE(LogSettings::SetFile(file, 200));
  // Numbers from 1000 up keep every line at 36 + 4 characters. At 66 bytes a line, three take 198
  // and a fourth would pass 200, so the twelve lines fill four files, of which three are kept.
  for (int i = 0; i < 12; ++i) Log(text + std::to_string(1000 + i));
  EXPECT_FALSE(fs::exists(root_ / "quorvel.log.3"));
  const auto current = Lines(file);
  const auto older = Lines(root_ / "quorvel.log.1");
  const auto oldest = Lines(root_ / "quorvel.log.2");
  ASSERT_EQ(current.size(), 3u);
  ASSERT_EQ(older.size(), 3u);
  ASSERT_EQ(oldest.size(), 3u);
  EXPECT_LE(fs::file_size(file), 200u);
  // The newest lines in the file, the ones before them in .1 and .2; the first three are gone.
  EXPECT_TRUE(current.back().ends_with(text + "1011"));
  // The files hold 1009 to 1011, 1006 to 1008 and 1003 to 1005, newest file first.
  EXPECT_TRUE(older.front().ends_with(text + "1006"));
  EXPECT_TRUE(oldest.front().ends_with(text + "1003"));
}

TEST_F(LogFileTest, ReopeningCountsWhatTheFileHoldsAlready) {
  const fs::path file = root_ / "quorvel.log";
  // These 191 bytes leave no room for another line, so the first one logged must move them to .1.
  // A count starting from 0 would append instead.
  std::ofstream(file) << std::string(190, 'o') << "\n";
  ASSERT_TRUE(LogSettings::SetFile(file, 200));
  Log("[LogFileTest][Reopen] after the earlier run");
  EXPECT_EQ(Lines(root_ / "quorvel.log.1").size(), 1u);
  ASSERT_EQ(Lines(file).size(), 1u);
  EXPECT_TRUE(Lines(file)[0].ends_with("after the earlier run"));
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedLeavesStderrOnly) {
  // A plain file stands where a folder is needed, so the path can be neither made nor opened.
  std::ofstream(root_ / "blocker") << "a file where the folder should be";
  EXPECT_FALSE(LogSettings::SetFile(root_ / "blocker" / "quorvel.log"));
  LogCapture capture;
  Log("[LogFileTest][Blocked] still captured");
  // A failed SetFile must not silence logging itself.
  EXPECT_EQ(capture.Count("still captured"), 1);
}

}  // namespace
}  // namespace quorvel
