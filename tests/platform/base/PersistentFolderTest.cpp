/*
 * Checks the folder for saved data: choosing it, writing whole files into it and reading them
 * back. The chosen folder is shared by the process, so tests that need it set it first, while
 * others pass full paths to the read and write calls. Failures come back as false or nullopt
 * instead of exceptions, and the tests also look at what the failure logged and what it left on
 * disk.
 */
#include "platform/base/PersistentFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/base/Log.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

class PersistentFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::path(::testing::TempDir()) / "folder-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::vector<std::string> Names(const fs::path& dir) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path root_;
};

TEST_F(PersistentFolderTest, SetPathCreatesTheFolderAndDropsTrailingSlashes) {
  for (const std::string suffix : {"", "/", "//"}) {
    SCOPED_TRACE("suffix '" + suffix + "'");
    const std::string dir = (root_ / "a" / "b" / "data").string();
    // Removed in every round, so each spelling of the path has to create all three levels again.
    fs::remove_all(root_ / "a");
    ASSERT_TRUE(PersistentFolder::SetPath(dir + suffix));
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(PersistentFolder::Path(), dir);
  }
}

TEST_F(PersistentFolderTest, SetPathThatCannotBeCreatedFailsAndKeepsThePreviousFolder) {
  ASSERT_TRUE(PersistentFolder::SetPath(root_ / "good"));
  std::ofstream(root_ / "plain") << "x";
  LogCapture log;
  // A file in the way of a folder, a file in place of the folder and an empty path each fail with
  // one log line.
  EXPECT_FALSE(PersistentFolder::SetPath(root_ / "plain" / "sub"));
  EXPECT_FALSE(PersistentFolder::SetPath(root_ / "plain"));
  EXPECT_FALSE(PersistentFolder::SetPath(""));
  EXPECT_EQ(log.Count("[PersistentFolder][SetPath] "), 3);
  EXPECT_EQ(PersistentFolder::Path(), (root_ / "good").string());
}

TEST_F(PersistentFolderTest, WriteReplacesTheWholeFileAndReadsItBack) {
  ASSERT_TRUE(PersistentFolder::SetPath(root_));
  const std::string path = PersistentFolder::Path() + "/SavedAdsConfigData.txt";
  // A long text goes first, so any part of it left behind by the shorter write would show.
  ASSERT_TRUE(PersistentFolder::WriteAllText(path, std::string(10000, 'x')));
  // The explicit length of 13 keeps the zero byte and the tail after it: 8 characters up to the
  // line break, 1 zero and 4 more.
  const std::string shorter("{\"a\":1}\n\0tail", 13);
  ASSERT_TRUE(PersistentFolder::WriteAllText(path, shorter));
  EXPECT_TRUE(PersistentFolder::Exists(path));
  EXPECT_EQ(PersistentFolder::ReadAllText(path), shorter);
  ASSERT_TRUE(PersistentFolder::WriteAllText(path, ""));
  // An empty file reads as an empty string, which is not the same as nullopt for a missing one.
  EXPECT_EQ(PersistentFolder::ReadAllText(path), std::string());
  // Only the file itself: no temp file is left next to it.
  EXPECT_EQ(Names(root_), std::vector<std::string>{"SavedAdsConfigData.txt"});
}

TEST_F(PersistentFolderTest, ReadOfWhatIsNotAReadableFileIsNullopt) {
  fs::create_directory(root_ / "dir");
  // Nobody ever writes to this FIFO, so a plain blocking open would hang the test.
  ASSERT_EQ(::mkfifo((root_ / "fifo").c_str(), 0600), 0);
  std::ofstream(root_ / "plain") << "x";
  for (const std::string& path : {(root_ / "missing.txt").string(), (root_ / "dir").string(),
                                 (root_ / "fifo").string(), (root_ / "plain" / "below").string(), std::string()}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(PersistentFolder::ReadAllText(path), std::nullopt);
    EXPECT_FALSE(PersistentFolder::Exists(path));
  }
}

TEST_F(PersistentFolderTest, MissingFileReadsWithoutALogLine) {
  LogCapture log;
  // A missing file is an ordinary case, such as a first run, and is told by the result alone.
  EXPECT_EQ(PersistentFolder::ReadAllText((root_ / "nothing.txt").string()), std::nullopt);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PersistentFolderTest, FailedWriteReturnsFalseLogsAndKeepsWhatWasThere) {
  LogCapture log;
  // Writing does not create missing parent folders; that is left to SetPath.
  EXPECT_FALSE(PersistentFolder::WriteAllText((root_ / "no-such-dir" / "f.txt").string(), "x"));
  EXPECT_FALSE(fs::exists(root_ / "no-such-dir"));
  // A folder standing where the file should be cannot be renamed over.
  fs::create_directory(root_ / "taken.txt");
  // With something inside, the folder also shows that the failed write left its contents alone.
  std::ofstream(root_ / "taken.txt" / "inside") << "kept";
  EXPECT_FALSE(PersistentFolder::WriteAllText((root_ / "taken.txt").string(), "new"));
  EXPECT_TRUE(fs::is_directory(root_ / "taken.txt"));
  EXPECT_EQ(PersistentFolder::ReadAllText((root_ / "taken.txt" / "inside").string()), "kept");
  EXPECT_EQ(log.Count("[PersistentFolder][WriteAllText] "), 2);
  // The failed write must also clear away its temporary file.
  EXPECT_EQ(Names(root_), std::vector<std::string>{"taken.txt"});
}

}  // namespace
}  // namespace quorvel
