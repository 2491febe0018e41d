/*
 * Checks how the profile picture colour list is stored, through a real file in a temporary folder.
 * The tests put that file in some state, go through SaveManager, and compare the returned list,
 * the bytes on disk and the captured log lines. Expected values come from the shared default list
 * or from a painted list in which neighbouring pictures differ. A read fills missing pictures from
 * the defaults and leaves the file alone, while a save is refused when the existing file cannot be
 * read.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "FreshDataFolder.h"
#include "data/GlobalValue.h"
#include "platform/base/Log.h"
#include "platform/base/PersistentFolder.h"
#include "platform/base/SaveStatus.h"
#include "state/SaveManager.h"
#include "state/Utility.h"

namespace quorvel {
namespace {

constexpr const char* kLoadFailed =
    "[SaveManager] AllProfilePictureColorSetting cannot load correctly, using default setting";
constexpr const char* kSaveFailed = "[SaveManager] Exception occurred when saving AllProfileColorSetting";

// gtest builds a new fixture and folder for each test, so a test starts without the file unless it
// writes one.
class ProfileColorFile : public FreshDataFolder {
 protected:
  std::filesystem::path File() const { return dir_ / "SavedProfilePictureColorSettingData.txt"; }

  // Binary mode keeps the bytes exactly as given, and truncation drops the previous case's text.
  void WriteFile(const std::string& text) const {
    std::ofstream out(File(), std::ios::binary | std::ios::trunc);
    out << text;
  }

  std::string ReadFile() const {
    std::ifstream in(File(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // A list of n pictures each painted with one recognisable colour set.
  static std::vector<ProfilePictureColorSetting> Painted(int n) {
    // Picture p gets S = {p}, M = {p + 1} and an empty L, so picture 3 is {3}, {4}, {} and an
    // entry moved by one place would not compare equal.
    std::vector<ProfilePictureColorSetting> list;
    for (int p = 0; p < n; ++p) list.emplace_back(std::vector<int>{p}, std::vector<int>{p + 1}, std::vector<int>{});
    return list;
  }

  static const std::vector<ProfilePictureColorSetting>& Defaults() {
    return GlobalValue::profilePictureDefaultColorSetting();
  }
};

TEST_F(ProfileColorFile, MissingOrEmptyFileGivesDefaultsSilently) {
  LogCapture log;
  EXPECT_EQ(SaveManager::AllProfileColorSetting().profileColorSetting, Defaults());
  EXPECT_FALSE(std::filesystem::exists(File()));
  WriteFile("");
  EXPECT_EQ(SaveManager::AllProfileColorSetting().profileColorSetting, Defaults());
  // An object without the list is valid JSON: all pictures take their defaults.
  WriteFile("{}");
  EXPECT_EQ(SaveManager::AllProfileColorSetting().profileColorSetting, Defaults());
  // One capture spans the three reads, so zero covers the missing file, the empty file and the
  // empty object together.
  EXPECT_EQ(log.Count(kLoadFailed), 0);
}

TEST_F(ProfileColorFile, WritesCompactJsonAndReadsItBack) {
  AllProfilePictureColorSetting all = SaveManager::AllProfileColorSetting();
  all.profileColorSetting[16] = ProfilePictureColorSetting({30, 31, 32}, {}, {40});
  SaveManager::AllProfileColorSetting(all);

  const std::string text = ReadFile();
  // rfind with start 0 can only match at the very beginning, so this is a prefix check that also
  // fixes the key order.
  EXPECT_EQ(text.rfind(R"({"profileColorSetting":[{"colorSetting_S":[0],"colorSetting_M":[0],"colorSetting_L":[0]},)"
                       R"({"colorSetting_S":[1,2],"colorSetting_M":[1],"colorSetting_L":[1]},)",
                       0),
            0u)
      << text.substr(0, 200);
  EXPECT_NE(text.find(R"({"colorSetting_S":[30,31,32],"colorSetting_M":[],"colorSetting_L":[40]})"),
            std::string::npos);
  EXPECT_EQ(text.find_first_of(" \n"), std::string::npos);
  EXPECT_EQ(SaveManager::AllProfileColorSetting(), all);
}

TEST_F(ProfileColorFile, ShortListIsCompletedWithDefaultsAndFileLeftAlone) {
  WriteFile(DumpJson(Json(AllProfilePictureColorSetting(Painted(45)))));
  const std::string before = ReadFile();

  const auto loaded = SaveManager::AllProfileColorSetting().profileColorSetting;
  ASSERT_EQ(loaded.size(), 50u);
  const auto painted = Painted(45);
  for (size_t p = 0; p < 45; ++p) EXPECT_EQ(loaded[p], painted[p]) << "picture " << p;
  // Missing pictures are filled by position: picture 45 takes default 45, not default 0.
  for (size_t p = 45; p < 50; ++p) EXPECT_EQ(loaded[p], Defaults()[p]) << "picture " << p;
  EXPECT_EQ(ReadFile(), before);
}

TEST_F(ProfileColorFile, LongerListIsKeptAsStored) {
  WriteFile(DumpJson(Json(AllProfilePictureColorSetting(Painted(55)))));
  EXPECT_EQ(SaveManager::AllProfileColorSetting().profileColorSetting, Painted(55));
  // The valid range follows the loaded list, not the 50 defaults, so 54 is the last index here.
  EXPECT_EQ(SaveManager::GetProfilePictureColorSettingByIndex(54), Painted(55)[54]);
}

TEST_F(ProfileColorFile, BrokenFileGivesDefaultsWithOneLogLine) {
  // The cases go from broken syntax, through valid JSON of the wrong shape, to numbers an int
  // cannot hold: 4294967296 is 2 to the power 32 and would turn into 0 if cut to 32 bits. Blank
  // space alone counts as broken, unlike a file of zero bytes. The last case nests 100000 arrays,
  // enough to exhaust the stack of a parser that recurses without a depth limit.
  const std::string cases[] = {
      "not json",
      "{",
      "   \n",
      "\xff\xfe{}",
      "null",
      "[]",
      R"({"profileColorSetting":5})",
      R"({"profileColorSetting":[5]})",
      R"({"profileColorSetting":[null]})",
      R"({"profileColorSetting":[{"colorSetting_S":"0|1"}]})",
      R"({"profileColorSetting":[{"colorSetting_S":[1.5]}]})",
      R"({"profileColorSetting":[{"colorSetting_M":[1e300]}]})",
      R"({"profileColorSetting":[{"colorSetting_L":[4294967296]}]})",
      std::string(100000, '[') + std::string(100000, ']'),
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 60));
    WriteFile(text);
    LogCapture log;
    EXPECT_EQ(SaveManager::AllProfileColorSetting().profileColorSetting, Defaults());
    EXPECT_EQ(log.Count(kLoadFailed), 1);
    EXPECT_EQ(ReadFile(), text) << "a read never rewrites the file";
  }
}

TEST_F(ProfileColorFile, EditingALoadedRecordLeavesTheDefaultsAlone) {
  AllProfilePictureColorSetting all = SaveManager::AllProfileColorSetting();
  // One edit overwrites an element and the other grows a list; either would show in the defaults
  // if the loaded record shared storage with them.
  all.profileColorSetting[0].colorSetting_S[0] = 85;
  all.profileColorSetting[1].colorSetting_M.push_back(3);
  EXPECT_EQ(Defaults()[0].colorSetting_S, std::vector<int>{0});
  EXPECT_EQ(SaveManager::AllProfileColorSetting().profileColorSetting, Defaults());
}

TEST_F(ProfileColorFile, OnePictureByIndex) {
  const ProfilePictureColorSetting painted({4, 4}, {}, {9});
  // No file exists yet, so the setter has to save the other 49 pictures from the defaults along
  // with this one.
  SaveManager::SetProfilePictureColorSettingByIndex(18, painted);
  ASSERT_TRUE(std::filesystem::exists(File()));
  const auto all = SaveManager::AllProfileColorSetting().profileColorSetting;
  ASSERT_EQ(all.size(), 50u);
  for (size_t p = 0; p < 50; ++p) EXPECT_EQ(all[p], p == 18 ? painted : Defaults()[p]) << "picture " << p;
  EXPECT_EQ(SaveManager::GetProfilePictureColorSettingByIndex(18), painted);
  EXPECT_EQ(SaveManager::GetProfilePictureColorSettingByIndex(19), Defaults()[19]);
}

TEST_F(ProfileColorFile, IndexOutsideTheListIsRefused) {
  {
    LogCapture log;
    // No default belongs to these positions, so the answer is a default-constructed record. 50 is
    // the first index past the end.
    EXPECT_EQ(SaveManager::GetProfilePictureColorSettingByIndex(-1), ProfilePictureColorSetting());
    EXPECT_EQ(SaveManager::GetProfilePictureColorSettingByIndex(50), ProfilePictureColorSetting());
    EXPECT_EQ(log.Count("[SaveManager] ProfilePictureColorSetting cannot load correctly, using default setting"), 2);
  }
  {
    LogCapture log;
    SaveManager::SetProfilePictureColorSettingByIndex(50, ProfilePictureColorSetting({1}, {1}, {1}));
    SaveManager::SetProfilePictureColorSettingByIndex(-3, ProfilePictureColorSetting({1}, {1}, {1}));
    EXPECT_EQ(log.Count("[SaveManager][SetProfilePictureColorSettingByIndex]"), 2);
    EXPECT_FALSE(std::filesystem::exists(File()));
  }
  // A short file still answers for the pictures it lacks, from the defaults.
  WriteFile(DumpJson(Json(AllProfilePictureColorSetting(Painted(10)))));
  // The file holds 10 pictures, but the index is checked against the completed list of 50.
  EXPECT_EQ(SaveManager::GetProfilePictureColorSettingByIndex(49), Defaults()[49]);
}

TEST_F(ProfileColorFile, FailedWriteIsLoggedAndReportsNothingElse) {
  // A folder where the file should be: the write cannot replace it.
  std::filesystem::create_directory(File());
  LogCapture log;
  SaveManager::AllProfileColorSetting(AllProfilePictureColorSetting(Painted(50)));
  EXPECT_EQ(log.Count(kSaveFailed), 1);
  EXPECT_TRUE(std::filesystem::is_directory(File()));
  EXPECT_EQ(SaveManager::AllProfileColorSetting().profileColorSetting, Defaults());
  EXPECT_EQ(log.Count(kLoadFailed), 0);
}

TEST_F(ProfileColorFile, AFileThatCannotBeReadIsNeverPaintedOver) {
  // Whatever makes the read fail, the next paint must not write the defaults over it.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"directory", [this] { std::filesystem::create_directory(File()); }},
      {"fifo", [this] { ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0); }},
      {"oversized",
       [this] {
         WriteFile(DumpJson(Json(AllProfilePictureColorSetting(Painted(50)))));
         std::filesystem::resize_file(File(), PersistentFolder::kMaxFileBytes + 1);  // sparse
       }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    std::filesystem::remove_all(File());
    // Clears failures noted by the previous case, which would otherwise satisfy the AnyFailure
    // check below.
    SaveStatus::Reset();
    make();
    struct stat before {};
    // lstat takes the metadata without opening the file; opening a fifo for reading would normally
    // block until a writer came.
    ASSERT_EQ(::lstat(File().c_str(), &before), 0);
    LogCapture log;
    EXPECT_EQ(SaveManager::GetProfilePictureColorSettingByIndex(3),
              GlobalValue::profilePictureDefaultColorSetting()[3]);
    SaveManager::SetProfilePictureColorSettingByIndex(3, Painted(4)[3]);
    SaveManager::AllProfileColorSetting(AllProfilePictureColorSetting(Painted(50)));
    EXPECT_EQ(log.Count(kSaveFailed), 2);
    EXPECT_TRUE(SaveStatus::AnyFailure());
    struct stat after {};
    ASSERT_EQ(::lstat(File().c_str(), &after), 0);
    // The same inode rules out a new file renamed over the old one, and the same size rules out a
    // truncated or longer rewrite.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  }
  std::filesystem::remove_all(File());
  // The failure state is static and outlives the fixture, so it is cleared for the tests that
  // follow.
  SaveStatus::Reset();
}

TEST_F(ProfileColorFile, LoadStringFromPersistentPath) {
  EXPECT_EQ(Utility::LoadStringFromPersistentPath(""), "");
  EXPECT_EQ(Utility::LoadStringFromPersistentPath((dir_ / "absent.txt").string()), "");
  EXPECT_EQ(Utility::LoadStringFromPersistentPath(dir_.string()), "");
  // The explicit length carries the text past its zero byte; built from the literal alone it would
  // end after 13 characters.
  const std::string text("line 1\nline 2\0with a zero byte", 29);
  WriteFile(text);
  EXPECT_EQ(Utility::LoadStringFromPersistentPath(File().string()), text);
}

}  // namespace
}  // namespace quorvel
