// The real game on a full disk and on a read-only folder (a small tmpfs): the player
// is told once that progress cannot be saved and why, the automated run fails, and
// the saved state on disk stays the newer one it was.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

#include "GameProcess.h"
#include "platform/base/PersistentFolder.h"

namespace quorvel::testing {
namespace {

class SaveFailureTest : public ::testing::Test {
 protected:
  // Ends with an empty 2 MB tmpfs mounted on mnt(). Unmounting comes first because a mount left by
  // a run that died would make remove_all fail on a busy directory. Where the process may not
  // mount, the test is skipped rather than failed.
  void SetUp() override {
    work_ = fs::path(QUORVEL_TEST_BINARY_DIR) / "save-failure-test";
    Unmount();
    fs::remove_all(work_);
    fs::create_directories(mnt());
    if (::mount("tmpfs", mnt().c_str(), "tmpfs", 0, "size=2m") != 0)
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    mounted_ = true;
  }
  void TearDown() override { Unmount(); }
  void Unmount() {
    // In a new fixture mounted_ is still false, so the directory's existence is what catches a
    // mount from an earlier process. The result is ignored, as the call simply fails on a plain
    // directory. MNT_DETACH lets the unmount succeed even while something still holds a file open
    // there.
    if (mounted_ || fs::exists(mnt())) ::umount2(mnt().c_str(), MNT_DETACH);
    mounted_ = false;
  }
  fs::path mnt() const { return work_ / "mnt"; }

  // Runs the script on data; the exit code, stderr and the dump written at its end.
  int Play(const std::string& script, const fs::path& data, std::string& err, std::string& dump) {
    const fs::path dumpFile = work_ / "end.json";
    // Without this, a run that ends before its dump command would hand back the previous run's
    // dump. The dump, script and stderr stay in work_, outside the tmpfs, so they can still be
    // written when it is full or read-only.
    fs::remove(dumpFile);
    WriteWhole(work_ / "play.txt", script + "wait 2\ndump " + dumpFile.string() + "\nscreenshot " +
                                       (work_ / "end.png").string() + "\n");
    const int rc = GameProcess::Run({"--script", (work_ / "play.txt").string(), "--data-dir", data.string()},
                                    work_ / "play.err");
    err = ReadWhole(work_ / "play.err");
    dump = ReadWhole(dumpFile);
    return rc;
  }

  void ExpectToldAndKept(int rc, const std::string& err, const std::string& dump, const char* why,
                         const fs::path& data, const std::string& savedBefore) {
    EXPECT_EQ(rc, 5) << err;
    EXPECT_NE(err.find("progress could not be saved"), std::string::npos) << err;
    EXPECT_NE(err.find(why), std::string::npos) << err;
    // The message box is looked for in the state dump, the log line in stderr, so both ways of
    // telling are checked.
    EXPECT_NE(dump.find("Progress cannot be saved"), std::string::npos) << "no message box";
    EXPECT_NE(dump.find(why), std::string::npos) << "the box should say why";
    // Compared byte for byte: the failed save may not truncate or partly rewrite the file. The
    // loop then checks that no temporary file stays behind in the folder.
    EXPECT_EQ(ReadWhole(data / "prefs.json"), savedBefore);
    for (const auto& e : fs::directory_iterator(data))
      EXPECT_FALSE(PersistentFolder::IsTempName(e.path().filename().string())) << e.path();
  }

  fs::path work_;
  bool mounted_ = false;
};

TEST_F(SaveFailureTest, AFullDiskAndAReadOnlyFolderAreToldAndLoseNothingSaved) {
  const fs::path data = mnt() / "data";
  const std::string level1 = BuildWinScript(1, {}, work_);
  ASSERT_FALSE(level1.empty());
  std::string err, dump;
  ASSERT_EQ(Play(level1, data, err, dump), 0) << err;
  const std::string saved = ReadWhole(data / "prefs.json");
  ASSERT_NE(saved.find("\"PassedLevelCount\":1"), std::string::npos) << saved;
  // Must follow the first win, since the drags are found on a copy of the data that win saved. It
  // also has to come before the disk is filled, while the state is known to be good.
  const std::string level2 = BuildWinScript(2, data, work_);
  ASSERT_FALSE(level2.empty());

  {
    SCOPED_TRACE("full disk");
    {
      // Writes 4 KB blocks until the stream fails for lack of space. The inner scope closes the
      // file before the game runs, and an open writer would also block the read-only remount
      // later.
      std::ofstream filler(mnt() / "filler", std::ios::binary);
      const std::string block(4096, '\0');
      while (filler.write(block.data(), block.size())) {
      }
    }
    const int rc = Play(level2, data, err, dump);
    ExpectToldAndKept(rc, err, dump, "No space left on device", data, saved);
    fs::remove(mnt() / "filler");
  }
  {
    SCOPED_TRACE("read-only folder");
    // A remount keeps the files in the tmpfs and changes only its flags; the later one without
    // MS_RDONLY makes it writable again for the last run.
    ASSERT_EQ(::mount(nullptr, mnt().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    const int rc = Play(level2, data, err, dump);
    ExpectToldAndKept(rc, err, dump, "Read-only file system", data, saved);
    ASSERT_EQ(::mount(nullptr, mnt().c_str(), nullptr, MS_REMOUNT, nullptr), 0) << std::strerror(errno);
  }
  // With room again, the same win saves.
  ASSERT_EQ(Play(level2, data, err, dump), 0) << err;
  EXPECT_NE(ReadWhole(data / "prefs.json").find("\"PassedLevelCount\":2"), std::string::npos);
}

}  // namespace
}  // namespace quorvel::testing
