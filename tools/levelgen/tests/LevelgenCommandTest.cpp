/*
 * Runs the level tool's commands on layout files and checks exit codes, messages and file
 * contents. Most tests call LevelgenCommand::Run inside the test process with string streams for
 * output, while one starts the built program through the shell to see its real exit status. The
 * fixture gives every test its own temporary directory, which is removed afterwards. The last test
 * works on a copy of the shipped levels.
 */
#include "levelgen/LevelgenCommand.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "levelgen/LevelDesigner.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// A fair limit for level 1.
constexpr int kFirstLevelLimit = 45;

class LevelgenCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run in parallel processes out of each
    // other's files.
    dir = fs::temp_directory_path() /
          ("levelgen_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same name may have left; a missing directory is no
    // error.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path file = dir / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned. Binary mode keeps the bytes as given.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  // Both streams are emptied first, so the checks after a call see only that call's output.
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return LevelgenCommand::Run(args, out, err);
  }

  static std::string FirstLevelText(int timeLimit) {
    LevelGeneratingRecord r = LevelDesigner::FirstLevel();
    r.timeLimitInSeconds = timeLimit;
    return r.ToText();
  }

  fs::path dir;
  std::ostringstream out, err;
};

TEST_F(LevelgenCommandTest, RejectsABadLayoutNamingTheFileAndTheProblem) {
  const fs::path bad = Write("7.json", "{\"puzzleWidth\":");
  EXPECT_EQ(Run({"validate", bad.string()}), LevelgenCommand::failed);
  EXPECT_NE(err.str().find(bad.string() + ": is not JSON"), std::string::npos) << err.str();
}

TEST_F(LevelgenCommandTest, PassesAGoodLayout) {
  const fs::path good = Write("1.json", FirstLevelText(kFirstLevelLimit));
  EXPECT_EQ(Run({"validate", good.string()}), LevelgenCommand::ok) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_NE(out.str().find("1 of 1 layouts pass"), std::string::npos);
}

TEST_F(LevelgenCommandTest, JudgesTheLevelOfTheFileNameOrOfTheOption) {
  // Level 1's lines are 5 long; level 41 announces lines of 3.
  const fs::path file = Write("layout.json", FirstLevelText(kFirstLevelLimit));
  EXPECT_EQ(Run({"validate", file.string()}), LevelgenCommand::ok) << err.str();
  EXPECT_NE(out.str().find("level rules not checked"), std::string::npos);
  EXPECT_EQ(Run({"validate", "--level", "41", file.string()}), LevelgenCommand::failed);
  EXPECT_NE(err.str().find(file.string() + ": lineLength 5 but level 41 is announced with lines of 3"),
            std::string::npos)
      << err.str();
}

// A directory is held against all 200 levels. With only 1.json present, 2.json is reported
// missing, the stray text file is named, and the summary counts 1 of 200.
TEST_F(LevelgenCommandTest, ChecksADirectoryAsTheWholeMap) {
  Write("1.json", FirstLevelText(kFirstLevelLimit));
  Write("notes.txt", "");
  EXPECT_EQ(Run({"validate", dir.string()}), LevelgenCommand::failed);
  EXPECT_NE(err.str().find((dir / "2.json").string() + ": missing"), std::string::npos);
  EXPECT_NE(err.str().find("notes.txt is not a level layout"), std::string::npos);
  EXPECT_NE(out.str().find("1 of 200 layouts pass"), std::string::npos) << out.str();
}

TEST_F(LevelgenCommandTest, RefusesAWrongCommandLine) {
  EXPECT_EQ(Run({}), LevelgenCommand::usage);
  EXPECT_EQ(Run({"validate"}), LevelgenCommand::usage);
  EXPECT_EQ(Run({"validate", "--jobs", "0", "x.json"}), LevelgenCommand::usage);
  // Has to stand directly after the --jobs call, since the next Run empties err.
  EXPECT_NE(err.str().find("--jobs needs a number of 1 to 64"), std::string::npos);
  EXPECT_EQ(Run({"validate", "--level"}), LevelgenCommand::usage);
  EXPECT_EQ(Run({"validate", "--frobnicate", "x.json"}), LevelgenCommand::usage);
  EXPECT_NE(err.str().find("unknown option --frobnicate"), std::string::npos);
  EXPECT_EQ(Run({"shuffle"}), LevelgenCommand::usage);
  EXPECT_EQ(Run({"report", dir.string()}), LevelgenCommand::usage);
}

TEST_F(LevelgenCommandTest, TheProgramExitsNonZeroOnABadLayout) {
  // An empty array is valid JSON but not an object, so it gets another message than the cut-off
  // text in the first test.
  const fs::path bad = Write("9.json", "[]");
  const fs::path good = Write("1.json", FirstLevelText(kFirstLevelLimit));
  const std::string exe = QUORVEL_LEVELGEN_EXE;
  const std::string log = (dir / "err.txt").string();
  const int badStatus = std::system((exe + " validate " + bad.string() + " 2>" + log + " >/dev/null").c_str());
  // WEXITSTATUS means something only after a normal exit, so a program killed by a signal must
  // stop the test here.
  ASSERT_TRUE(WIFEXITED(badStatus));
  EXPECT_EQ(WEXITSTATUS(badStatus), LevelgenCommand::failed);
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find(bad.string() + ": is not a JSON object"), std::string::npos) << text.str();
  const int goodStatus = std::system((exe + " validate " + good.string() + " >/dev/null 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(goodStatus));
  EXPECT_EQ(WEXITSTATUS(goodStatus), LevelgenCommand::ok);
}

// Retime changes the number of the time limit and not one other byte, and the shipped
// levels are its own output.
TEST_F(LevelgenCommandTest, RetimeRewritesOnlyTheTimeLimit) {
  // retime writes to the files it is given, so it gets a copy and the shipped levels stay
  // untouched.
  fs::copy(QUORVEL_LEVELS_DIR, dir / "Levels");
  auto read = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const fs::path file = dir / "Levels" / "120.json";
  const std::string shipped = read(file);
  const size_t at = shipped.find("\"timeLimitInSeconds\":");
  ASSERT_NE(at, std::string::npos);
  // The number is taken to start right after the colon, without a space. In
  // "timeLimitInSeconds":90, the range from digits to end would cover just 90, and the comma stays
  // in the tail.
  const size_t digits = at + std::string("\"timeLimitInSeconds\":").size();
  const size_t end = shipped.find_first_not_of("0123456789", digits);
  // 480 must differ from the shipped limit of level 120, or retime would have nothing to change
  // and the count below would be 0.
  std::ofstream(file, std::ios::binary) << shipped.substr(0, digits) << "480" << shipped.substr(end);
  EXPECT_EQ(Run({"retime", (dir / "Levels").string()}), LevelgenCommand::ok) << err.str();
  // Comparing whole files shows both that the old limit came back and that every other byte
  // survived.
  EXPECT_EQ(read(file), shipped);
  EXPECT_NE(out.str().find("level 120: 480 s -> " + shipped.substr(digits, end - digits) + " s"), std::string::npos)
      << out.str();
  // A count of exactly 1 also means that no other level in the copy was given a new limit.
  EXPECT_NE(out.str().find("1 time limit(s) changed"), std::string::npos) << out.str();
  EXPECT_EQ(Run({"pace", (dir / "Levels").string()}), LevelgenCommand::ok) << err.str();
}

}  // namespace
}  // namespace quorvel
