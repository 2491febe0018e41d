/*
 * Exercises PreferenceStore against real files in a temporary folder, from plain round trips to
 * corrupt input, failed saves and a process killed while saving. Most tests follow one path: Open
 * a folder, set values in memory, Flush them to prefs.json, then Open the same folder with a
 * second store to see what reached the disk. Two parameterized suites reuse the base fixture with
 * one bad file per case. LogCapture checks how much the store reports, and tests that read
 * SaveStatus reset it first because its static state outlives a single test.
 */
#include "platform/base/PersistentFolder.h"
#include "platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/base/SaveStatus.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Each test gets its own new folder, so files left by one test cannot change the result of
// another.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::path(::testing::TempDir()) / "prefs-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X characters in place, so tmpl must be
    // writable and holds the real path only after this call.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path file() const { return dir_ / "prefs.json"; }
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before a following Open reads it.
  void WriteRaw(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
  static std::string ReadRaw(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Directory iteration has no fixed order, so a caller expecting several copies must sort before
  // comparing.
  std::vector<fs::path> CorruptCopies() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().starts_with("prefs.json.corrupt-")) out.push_back(e.path());
    return out;
  }
  fs::path dir_;
};

TEST_F(PreferenceStoreTest, ValuesSurviveARestartAfterFlush) {
  // Values that text formats easily lose: 0.1 and 1/3 have no exact binary form, -0.0 has a sign
  // that == ignores, and JSON numbers cannot express infinity or NaN.
  const std::vector<float> floats = {0.1f,
                                     1.0f / 3.0f,
                                     -0.0f,
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::min(),
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
  {
    // The inner scope destroys this store before the second one opens, so values can only travel
    // through the file.
    PreferenceStore store;
    store.Open(dir_);
    store.SetInt("DiamondCount", 42);
    store.SetInt("Min", std::numeric_limits<int>::min());
    store.SetInt("Max", std::numeric_limits<int>::max());
    for (size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    store.SetString("BasicModeLevelHighScore", "-1|250|-1");
    store.SetString("quote\"key", "line\nbreak \xC3\xA9 \"q\"");
    store.SetString("Empty", "");
    ASSERT_TRUE(store.Flush());
  }
  // The file must stay valid JSON whatever the floats were.
  auto parsed = ParseJson(ReadRaw(file()));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_TRUE(parsed->contains("ints") && parsed->contains("floats") && parsed->contains("strings"));

  PreferenceStore again;
  LogCapture log;
  again.Open(dir_);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(again.GetInt("DiamondCount"), 42);
  EXPECT_EQ(again.GetInt("Min"), std::numeric_limits<int>::min());
  EXPECT_EQ(again.GetInt("Max"), std::numeric_limits<int>::max());
  for (size_t i = 0; i < floats.size(); ++i) {
    SCOPED_TRACE(i);
    // 12345 is not in the list, so a lost key shows up as a mismatch, also in the NaN case.
    const float got = again.GetFloat("f" + std::to_string(i), 12345.0f);
    if (std::isnan(floats[i])) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      // Compares bytes because == would accept 0.0 where -0.0 was saved. NaN is handled apart,
      // since it never equals itself and its exact bits need not survive.
      EXPECT_EQ(std::memcmp(&got, &floats[i], sizeof got), 0) << got << " vs " << floats[i];
    }
  }
  EXPECT_EQ(again.GetString("BasicModeLevelHighScore"), "-1|250|-1");
  EXPECT_EQ(again.GetString("quote\"key"), "line\nbreak \xC3\xA9 \"q\"");
  EXPECT_TRUE(again.HasKey("Empty"));
  // The non-empty default tells a stored empty string from a missing key.
  EXPECT_EQ(again.GetString("Empty", "dflt"), "");
}

TEST_F(PreferenceStoreTest, FileHoldsTheThreeSectionsInOrder) {
  PreferenceStore store;
  store.Open(dir_);
  // Set in the reverse of the expected order, so the match below proves that the store and not the
  // call order decides the section order.
  store.SetString("s", "t");
  store.SetFloat("f", 0.5f);
  store.SetInt("i", 7);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(ReadRaw(file()), R"({"ints":{"i":7},"floats":{"f":0.5},"strings":{"s":"t"}})");
}

TEST_F(PreferenceStoreTest, AKeyHoldsOneTypeAcrossARestart) {
  PreferenceStore store;
  store.Open(dir_);
  // Setting a key under a new type drops the old value: "k" goes from 5 to "text" to 2.5, and
  // after each change the getter of the former type falls back to its default.
  store.SetInt("k", 5);
  store.SetString("k", "text");
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k"), "text");
  store.SetFloat("k", 2.5f);
  EXPECT_EQ(store.GetString("k", "none"), "none");
  EXPECT_EQ(store.GetFloat("k"), 2.5f);
  ASSERT_TRUE(store.Flush());

  PreferenceStore again;
  again.Open(dir_);
  EXPECT_EQ(again.GetFloat("k"), 2.5f);
  EXPECT_EQ(again.GetInt("k", -1), -1);
  // Sections without keys are still written out as empty objects.
  EXPECT_EQ(again.ToJson().dump(), R"({"ints":{},"floats":{"k":2.5},"strings":{}})");
}

TEST_F(PreferenceStoreTest, DefaultsDeleteKeyAndDeleteAll) {
  PreferenceStore store;
  store.Open(dir_);
  EXPECT_EQ(store.GetInt("HintCount", 3), 3);
  EXPECT_EQ(store.GetFloat("MusicValue", 0.5f), 0.5f);
  EXPECT_EQ(store.GetString("MainShop", "-1"), "-1");
  store.SetInt("a", 1);
  store.SetFloat("b", 1.0f);
  store.SetString("c", "x");
  store.DeleteKey("a");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));
  // This flush puts "b" and "c" on disk, so the last store can only miss them if the flush after
  // DeleteAll replaced the file.
  ASSERT_TRUE(store.Flush());
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("b") || store.HasKey("c"));
  ASSERT_TRUE(store.Flush());

  PreferenceStore again;
  again.Open(dir_);
  EXPECT_FALSE(again.HasKey("b") || again.HasKey("c"));
}

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreWithoutALogLine) {
  LogCapture log;
  PreferenceStore store;
  // Set before Open to show that opening discards what the store held in memory.
  store.SetInt("left over", 1);
  // The "fresh" folder does not exist yet; it must be there with its file once Flush has returned.
  store.Open(dir_ / "fresh");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(store.HasKey("left over"));
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(fs::exists(dir_ / "fresh" / "prefs.json"));
}

TEST_F(PreferenceStoreTest, HandWrittenFileWithMissingSectionsLoads) {
  // The sections come in another order than the store writes, 2147483647 is the largest 32-bit
  // int, and the float is written as the integer 1, which must load as 1.0f.
  WriteRaw(R"({"strings":{"a":"b"},"ints":{"n":-3,"big":2147483647},"floats":{"f":1}})");
  LogCapture log;
  PreferenceStore store;
  store.Open(dir_);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(store.GetString("a"), "b");
  EXPECT_EQ(store.GetInt("n"), -3);
  EXPECT_EQ(store.GetInt("big"), 2147483647);
  EXPECT_EQ(store.GetFloat("f"), 1.0f);

  // The same store opens the folder again and must take its values from the rewritten file, here
  // with two sections absent.
  WriteRaw(R"({"ints":{"only":1}})");
  store.Open(dir_);
  EXPECT_EQ(store.GetInt("only"), 1);
  EXPECT_TRUE(log.lines().empty());
}

class CorruptPreferenceFileTest : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(CorruptPreferenceFileTest, IsKeptAsideAndTheStoreStartsEmpty) {
  // The parameter is a C string, so a case cannot contain a NUL byte: the copy would end there.
  const std::string content = GetParam();
  WriteRaw(content);
  LogCapture log;
  PreferenceStore store;
  store.SetInt("stale", 1);
  // The two clock readings enclose Open, so the stamp in the file name is accepted even when the
  // second changes during the call.
  const std::time_t before = std::time(nullptr);
  store.Open(dir_);
  const std::time_t after = std::time(nullptr);

  EXPECT_FALSE(store.HasKey("stale"));
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.ToJson().dump(), R"({"ints":{},"floats":{},"strings":{}})");
  // The bad file is moved, not copied: its old name is free again and the bytes live on under the
  // new one.
  EXPECT_FALSE(fs::exists(file()));
  auto copies = CorruptCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadRaw(copies[0]), content);
  const std::string name = copies[0].filename().string();
  // atoll stops at the first character that is not a digit, so anything following the seconds in
  // the name does not disturb the range check.
  const long long stamp = std::atoll(name.substr(std::strlen("prefs.json.corrupt-")).c_str());
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "[PreferenceStore][Open] Corrupt preference file kept as " + name + "; starting empty");

  // The store goes on working and the next start is clean.
  store.SetInt("a", 2);
  ASSERT_TRUE(store.Flush());
  PreferenceStore again;
  again.Open(dir_);
  EXPECT_EQ(again.GetInt("a"), 2);
  // The capture is still active during the second Open, so an unchanged count means that load
  // logged nothing.
  EXPECT_EQ(log.lines().size(), 1u);
}

// One bad value rejects the whole file: with "floats" as an array, the valid "a" in "ints" is not
// loaded either. The number cases sit outside their type: 4294967296 is 2^32 and would wrap to 0
// in 32 bits, -2147483649 is one below the smallest int, and 1e300 fits a double but not a float,
// whose maximum is about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Contents, CorruptPreferenceFileTest,
    ::testing::Values("", "{\"ints\":{\"a\":1}", "garbage \x01\xff", "[1,2,3]", "42", "{\"ints\":5}",
                      R"({"ints":{"a":1},"floats":[]})", R"({"ints":{"a":"x"}})", R"({"ints":{"a":1.5}})",
                      R"({"ints":{"a":4294967296}})", R"({"ints":{"a":-2147483649}})",
                      R"({"floats":{"a":1e300}})", R"({"floats":{"a":null}})", R"({"floats":{"a":"fast"}})",
                      R"({"strings":{"a":3}})"));

// Both opens usually fall in the same second, so a name built from the time alone would collide
// and the first copy would be lost.
TEST_F(PreferenceStoreTest, CorruptFilesOfTheSameSecondAreAllKept) {
  PreferenceStore store;
  WriteRaw("first");
  store.Open(dir_);
  WriteRaw("second");
  store.Open(dir_);
  auto copies = CorruptCopies();
  ASSERT_EQ(copies.size(), 2u);
  std::vector<std::string> contents = {ReadRaw(copies[0]), ReadRaw(copies[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PreferenceStoreTest, FailedFlushReturnsFalseWithOneLogLine) {
  {
    LogCapture log;
    PreferenceStore never;
    // Without a previous Open there is no folder to write to, which must count as an ordinary
    // failure with one log line.
    EXPECT_FALSE(never.Flush());
    EXPECT_EQ(log.Count("[PreferenceStore][Flush] "), 1);
    EXPECT_EQ(log.lines().size(), 1u);
  }
  PreferenceStore store;
  store.Open(dir_ / "data");
  store.SetInt("a", 1);
  // The data folder turned into a plain file: nothing can be written there.
  fs::remove_all(dir_ / "data");
  std::ofstream(dir_ / "data") << "x";
  LogCapture log;
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(log.Count("[PreferenceStore][Flush] "), 1);
  EXPECT_EQ(log.lines().size(), 1u);
  // A failed flush leaves the values in memory untouched.
  EXPECT_EQ(store.GetInt("a"), 1);
}

TEST_F(PreferenceStoreTest, FlushLeavesNoTempFilesBehind) {
  PreferenceStore store;
  store.Open(dir_);
  for (int i = 0; i < 5; ++i) {
    store.SetInt("i", i);
    ASSERT_TRUE(store.Flush());
  }
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
  // Comparing the full listing catches a leftover under whatever name it has.
  EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
}

// Reads one reported counter; false at end of stream.
bool ReadReport(int fd, int& value) {
  // A read from a pipe may return fewer bytes than asked, so the loop collects until a whole int
  // is there. An interrupted read is retried. If the stream ends or fails before that, value keeps
  // its old content.
  char buf[sizeof(int)];
  size_t got = 0;
  while (got < sizeof buf) {
    ssize_t n = ::read(fd, buf + got, sizeof buf - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  std::memcpy(&value, buf, sizeof value);
  return true;
}

// Body of the forked child. It reports a number only after the flush holding it has succeeded, so
// each report is a lower bound for what the file contains. It leaves through _exit so that the
// copied test process runs no exit handlers and writes no inherited stdio buffers. Codes 3 and 4
// tell a failed flush from a failed report.
[[noreturn]] void FlushCounterForever(const fs::path& dir, int reportFd) {
  PreferenceStore store;
  store.Open(dir);
  for (int i = 1; i < 1000000; ++i) {
    store.SetInt("counter", i);
    // A large value makes the kill land inside a write more often.
    store.SetString("payload", std::string(48 * 1024, static_cast<char>('a' + i % 26)));
    if (!store.Flush()) ::_exit(3);
    if (::write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(4);
  }
  ::_exit(0);
}

TEST_F(PreferenceStoreTest, KillDuringFlushLoopLeavesTheLastCompletedFlush) {
  // The seed is printed on failure to repeat the random waits, though the exact moment of the kill
  // still depends on scheduling.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // A folder per round keeps a file from an earlier round from passing as this round's result.
    const fs::path dir = dir_ / std::to_string(round);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      FlushCounterForever(dir, fds[1]);
    }
    ::close(fds[1]);
    // The parent has closed its write end by now; if it kept it open, the draining loop below
    // would never see the end of the stream.
    int last = 0;
    const int waitFor = std::uniform_int_distribution<int>(0, 20)(rng);
    // With waitFor 0 nothing is read, so the kill can land before the first flush. The sleep that
    // follows moves the kill to a random point inside a later flush.
    for (int v; last < waitFor && ReadReport(fds[0], v);) last = v;
    ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that exited by itself, for example with code 3 after a failed flush, makes the round
    // fail.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early, status " << status;
    // Collects reports sent between the last read and the kill. Without them last would be too low
    // and a correct file would look too new.
    for (int v; ReadReport(fds[0], v);) last = v;
    ::close(fds[0]);

    // No file is acceptable only when no flush was ever reported.
    if (last == 0 && !fs::exists(dir / "prefs.json")) continue;
    // Parsed before the store opens the folder, because Open moves a corrupt file away.
    auto parsed = ParseJson(ReadRaw(dir / "prefs.json"));
    ASSERT_TRUE(parsed.has_value()) << "after " << last << " reported flushes";
    LogCapture log;
    PreferenceStore store;
    store.Open(dir);
    // The only thing a kill may leave is a temp file, and opening removes it.
    EXPECT_EQ(log.lines().size(), static_cast<size_t>(log.Count("stale temp file")));
    for (const auto& entry : fs::directory_iterator(dir))
      EXPECT_FALSE(PersistentFolder::IsTempName(entry.path().filename().string())) << entry.path();
    const int counter = store.GetInt("counter", -1);
    // The kill may fall between a finished flush and its report. If 7 was reported last, the file
    // holds 7, or 8 when the next flush completed unreported.
    EXPECT_TRUE(counter == last || counter == last + 1) << "file holds " << counter << ", last reported " << last;
    // The payload letter depends on the counter, so 8 requires "i" throughout; a mix of two saves
    // would not match.
    EXPECT_EQ(store.GetString("payload"), std::string(48 * 1024, static_cast<char>('a' + counter % 26)));
  }
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// Something is at "prefs.json" that the store cannot read. The player's progress may
// be in it, so it must come out of a session byte for byte as it went in.
struct UnreadableCase {
  // Becomes part of the test name, so it may hold only letters, digits and underscores.
  const char* name;
  // Puts the unreadable thing at path; false when this machine cannot make it.
  bool (*make)(const fs::path& path);
};

bool MakeDirectory(const fs::path& p) { return fs::create_directory(p); }
// Opening a FIFO for reading normally blocks until a writer appears, so a store that opened it
// like a plain file would hang here.
bool MakeFifo(const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }
// The text at the front is valid JSON, and the file is one byte over the limit, so size is the
// reason to refuse it.
bool MakeOversized(const fs::path& p) {
  std::ofstream(p) << "{\"ints\":{\"DiamondCount\":5}}";
  std::error_code ec;
  fs::resize_file(p, PersistentFolder::kMaxFileBytes + 1, ec);  // sparse: costs no disk
  return !ec;
}
// Mode 0 does not stop a rename over the file, which needs rights on the folder only, so the store
// itself has to hold back.
bool MakeNoPermission(const fs::path& p) {
  if (::geteuid() == 0) return false;  // root reads it anyway
  std::ofstream(p) << "{\"ints\":{\"DiamondCount\":5}}";
  return ::chmod(p.c_str(), 0) == 0;
}

class UnreadablePreferenceFileTest : public PreferenceStoreTest,
                                     public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadablePreferenceFileTest, IsNeverWrittenOverAndTheFailureIsReported) {
  SaveStatus::Reset();
  if (!GetParam().make(file())) GTEST_SKIP() << "cannot make this case here";
  struct stat before {};
  // lstat examines the entry without opening it, which works for the FIFO and for the file without
  // permissions.
  ASSERT_EQ(::lstat(file().c_str(), &before), 0);
  {
    LogCapture log;
    PreferenceStore store;
    store.Open(dir_);
    EXPECT_FALSE(store.blockedReason().empty());
    EXPECT_EQ(log.Count("[PreferenceStore][Open] "), 1);
    EXPECT_FALSE(store.HasKey("DiamondCount"));
    // Flushing this would replace the stored 5 with 0, the loss this test guards against.
    store.SetInt("DiamondCount", 0);
    EXPECT_FALSE(store.Flush());
  }
  EXPECT_TRUE(SaveStatus::AnyFailure());
  EXPECT_NE(SaveStatus::FirstReason().find("prefs.json could not be read"), std::string::npos)
      << SaveStatus::FirstReason();
  struct stat after {};
  ASSERT_EQ(::lstat(file().c_str(), &after), 0);
  // A new inode would reveal a replacement by rename; size and modification time would reveal a
  // write in place.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_size, before.st_size);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  ::chmod(file().c_str(), 0644);
  SaveStatus::Reset();
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadablePreferenceFileTest,
                         ::testing::Values(UnreadableCase{"directory", MakeDirectory}, UnreadableCase{"fifo", MakeFifo},
                                           UnreadableCase{"oversized", MakeOversized},
                                           UnreadableCase{"no_permission", MakeNoPermission}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, FailedFlushIsReportedToTheSaveStatus) {
  SaveStatus::Reset();
  PreferenceStore store;
  store.Open(dir_ / "data");
  store.SetInt("a", 1);
  // A good flush first shows that success reports no failure, so the one seen later comes from the
  // broken folder.
  ASSERT_TRUE(store.Flush());
  EXPECT_FALSE(SaveStatus::AnyFailure());
  fs::remove_all(dir_ / "data");
  std::ofstream(dir_ / "data") << "x";
  EXPECT_FALSE(store.Flush());
  // Fails a second time so that the checks below can show two failures giving a single notice.
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(SaveStatus::AnyFailure());
  EXPECT_TRUE(SaveStatus::TakeNotice().has_value());
  EXPECT_FALSE(SaveStatus::TakeNotice().has_value()) << "the player is told once";
  SaveStatus::Reset();
}

TEST_F(PreferenceStoreTest, OpeningSweepsOnlyOurStaleTempFiles) {
  // The sweep goes by the form of the suffix, either two numbers or sixteen hex digits, and is not
  // limited to prefs.json.
  const std::vector<std::string> ours = {"prefs.json.tmp-1-0", "prefs.json.tmp-0123456789abcdef",
                                         "SavedProfilePictureColorSettingData.txt.tmp-12-3"};
  // Near misses that must stay: a suffix of the wrong form or length, an empty one, no name before
  // ".tmp-", and files that are not temporary at all.
  const std::vector<std::string> others = {"notes.tmp-x", "prefs.json.tmp-0123", "prefs.json.tmp-", ".tmp-1-2",
                                           "quorvel.log", "prefs.json.corrupt-17"};
  for (const auto& n : ours) std::ofstream(dir_ / n) << "{";
  for (const auto& n : others) std::ofstream(dir_ / n) << "{";
  PreferenceStore store;
  store.Open(dir_);
  for (const auto& n : ours) EXPECT_FALSE(fs::exists(dir_ / n)) << n;
  for (const auto& n : others) EXPECT_TRUE(fs::exists(dir_ / n)) << n;
}

TEST_F(PreferenceStoreTest, TempNamesLeftByAnEarlierRunOfTheSamePidDoNotBlockSaving) {
  // Opened before the files are planted, so the sweep in Open cannot clear them and Flush has to
  // cope with the taken names.
  PreferenceStore store;
  store.Open(dir_);
  // What a killed run with this PID could have left (containers start the game as PID 1).
  for (int n = 0; n < 100; ++n)
    std::ofstream(dir_ / ("prefs.json.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n))) << "{";
  store.SetInt("a", 7);
  EXPECT_TRUE(store.Flush());
  PreferenceStore again;
  again.Open(dir_);
  EXPECT_EQ(again.GetInt("a"), 7);
}

TEST_F(PreferenceStoreTest, AHundredThousandKeysLoadAndSaveInLinearTime) {
  std::string text = "{\"ints\":{";
  // The comma goes before each key but the first, giving "k0":0,"k1":1 and so on.
  for (int i = 0; i < 100000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  text += "}}";
  WriteRaw(text);
  const auto start = std::chrono::steady_clock::now();
  PreferenceStore store;
  store.Open(dir_);
  ASSERT_TRUE(store.Flush());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(store.GetInt("k99999", -1), 99999);
  EXPECT_EQ(store.GetInt("k0", -1), 0);
  // Looking each key up in the ordered object took about a minute here.
  EXPECT_LT(seconds, 10.0);
}

}  // namespace
}  // namespace quorvel
