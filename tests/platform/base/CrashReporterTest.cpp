/*
 * Checks the reporter's rings of recent lines within the test process, and its crash files by
 * letting forked children die. A child installs the reporter on the fixture's folder, records some
 * lines and takes a fatal signal; the parent waits, checks how the child ended and reads the
 * reports from that folder. The rings are static state shared by the whole process, so the fixture
 * clears them around each test and a child starts with an empty copy.
 */
#include "platform/base/CrashReporter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

namespace quorvel {
namespace {

namespace fs = std::filesystem;

class CrashReporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::path(::testing::TempDir()) / "crash-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so the string must be writable and is
    // read after the call.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    CrashReporter::Clear();
  }
  void TearDown() override {
    CrashReporter::Clear();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs body in a child that has the reporter installed; returns its wait status.
  int RunCrashingChild(const std::function<void()>& body) const {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
      // Installed after the fork, so the signal handlers change in the child alone and the test
      // runner keeps its own.
      CrashReporter::Install(dir_);
      // If the body returns, the child leaves through _exit, which skips the exit handlers and
      // buffered output copied from the parent. The status then shows a normal exit, and the
      // callers' WIFSIGNALED checks fail.
      body();
      ::_exit(0);
    }
    int status = 0;
    // A signal can interrupt the wait, which is no failure, so it is tried again.
    while (::waitpid(child, &status, 0) < 0)
      if (errno != EINTR) return -1;
    return status;
  }

  // The reports in the folder, read with the parent's reporter pointed at it.
  std::vector<std::string> Reports() const {
    // PendingReports looks in the installed folder, so Install has to come first; Uninstall
    // follows at once so that the parent does not go on with the reporter active.
    CrashReporter::Install(dir_);
    auto paths = CrashReporter::PendingReports();
    CrashReporter::Uninstall();
    std::vector<std::string> texts;
    for (const auto& p : paths) {
      std::ifstream in(p);
      std::stringstream ss;
      ss << in.rdbuf();
      texts.push_back(ss.str());
    }
    return texts;
  }

  fs::path dir_;
};

TEST_F(CrashReporterTest, RingKeepsTheNewestLinesOldestFirst) {
  const int extra = 5;
  // Both kinds of line get five more than fit, and each kind has a ring of its own, so neither
  // pushes out the other.
  for (int i = 0; i < CrashReporter::kCapacity + extra; ++i) {
    CrashReporter::Breadcrumb("crumb " + std::to_string(i));
    CrashReporter::RecordException("error " + std::to_string(i));
  }
  auto crumbs = CrashReporter::Breadcrumbs();
  auto errors = CrashReporter::Exceptions();
  ASSERT_EQ(crumbs.size(), static_cast<size_t>(CrashReporter::kCapacity));
  ASSERT_EQ(errors.size(), static_cast<size_t>(CrashReporter::kCapacity));
  for (int i = 0; i < CrashReporter::kCapacity; ++i) {
    // The first five lines were overwritten, so slot i holds the line numbered i + 5.
    EXPECT_EQ(crumbs[i], "crumb " + std::to_string(i + extra));
    EXPECT_EQ(errors[i], "error " + std::to_string(i + extra));
  }
  CrashReporter::Clear();
  EXPECT_TRUE(CrashReporter::Breadcrumbs().empty());
  EXPECT_TRUE(CrashReporter::Exceptions().empty());
}

TEST_F(CrashReporterTest, BreadcrumbsFromManyThreadsStayWhole) {
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      // Writes lines such as "t2 137", which the check below can take apart into thread and
      // number.
      for (int i = 0; i < kEach; ++i) CrashReporter::Breadcrumb("t" + std::to_string(t) + " " + std::to_string(i));
    });
  for (auto& th : threads) th.join();
  auto crumbs = CrashReporter::Breadcrumbs();
  ASSERT_EQ(crumbs.size(), static_cast<size_t>(CrashReporter::kCapacity));
  // Each thread's lines keep their order, and the very last line of some thread is there.
  std::vector<int> lastSeen(kThreads, -1);
  bool anyFinal = false;
  for (const auto& line : crumbs) {
    int t = -1, i = -1;
    // A line mixed from two writers would fail to parse, fall outside the ranges or break the
    // rising order.
    ASSERT_EQ(std::sscanf(line.c_str(), "t%d %d", &t, &i), 2) << line;
    ASSERT_TRUE(t >= 0 && t < kThreads && i >= 0 && i < kEach) << line;
    EXPECT_GT(i, lastSeen[t]);
    lastSeen[t] = i;
    // Whichever line was written last of all is its thread's number 499, and the newest line is
    // always kept.
    anyFinal |= i == kEach - 1;
  }
  EXPECT_TRUE(anyFinal);
}

// Each parameter pairs a signal with the name its report must carry.
class FatalSignalTest : public CrashReporterTest, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(FatalSignalTest, WritesAReportWithBreadcrumbsAndDiesOfTheSignal) {
  const auto [sig, name] = GetParam();
  const int status = RunCrashingChild([sig = sig] {
    CrashReporter::Breadcrumb("[GameManager] Open main menu");
    CrashReporter::Breadcrumb("Try to show banner");
    CrashReporter::RecordException("waterfall failed");
    ::raise(sig);
  });
  // Writing the report must not swallow the signal: the child still has to die of it, so that
  // whoever waits sees the true cause.
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), sig);
  auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  const std::string& r = reports[0];
  EXPECT_NE(r.find(std::string("Signal: ") + name + "\n"), std::string::npos) << r;
  // Both lists follow each other directly, oldest line first, under their own headings.
  EXPECT_NE(r.find("Breadcrumbs:\n[GameManager] Open main menu\nTry to show banner\nExceptions:\nwaterfall failed\n"),
            std::string::npos)
      << r;
}

INSTANTIATE_TEST_SUITE_P(Signals, FatalSignalTest,
                         ::testing::Values(std::pair{SIGSEGV, "SIGSEGV"}, std::pair{SIGABRT, "SIGABRT"},
                                           std::pair{SIGBUS, "SIGBUS"}, std::pair{SIGFPE, "SIGFPE"},
                                           std::pair{SIGILL, "SIGILL"}));

TEST_F(CrashReporterTest, RealFaultIsReported) {
  const int status = RunCrashingChild([] {
    CrashReporter::Breadcrumb("about to fault");
    // A page with no access: the store below faults for certain.
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // Leaves with an ordinary exit code, so a failed mapping shows up as a failed test and not as
    // a crash.
    if (page == MAP_FAILED) ::_exit(5);
    *static_cast<volatile int*>(page) = 1;
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("Signal: SIGSEGV\n"), std::string::npos);
  EXPECT_NE(reports[0].find("about to fault\n"), std::string::npos);
}

TEST_F(CrashReporterTest, ReportHoldsWhatTheRingHoldsOneLineEach) {
  const int status = RunCrashingChild([] {
    // With a capacity of 64 this writes steps 0 to 66. The two lines after it make 69, so the five
    // oldest, steps 0 to 4, drop out.
    for (int i = 0; i < CrashReporter::kCapacity + 3; ++i) CrashReporter::Breadcrumb("step " + std::to_string(i));
    // The line break has to become a space, or one breadcrumb would read as two lines of the
    // report.
    CrashReporter::Breadcrumb("two\nlines");
    // Longer than a report line may be, so the file holds just its first kReportLineMax
    // characters.
    CrashReporter::Breadcrumb(std::string(CrashReporter::kReportLineMax + 100, 'w'));
    ::raise(SIGSEGV);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  std::istringstream in(reports[0]);
  std::vector<std::string> crumbs;
  bool inCrumbs = false;
  // Collects what stands between the two headings.
  for (std::string line; std::getline(in, line);) {
    if (line == "Breadcrumbs:") inCrumbs = true;
    else if (line == "Exceptions:") inCrumbs = false;
    else if (inCrumbs) crumbs.push_back(line);
  }
  ASSERT_EQ(crumbs.size(), static_cast<size_t>(CrashReporter::kCapacity));
  EXPECT_EQ(crumbs.front(), "step 5");
  EXPECT_EQ(crumbs[crumbs.size() - 3], "step 66");
  EXPECT_EQ(crumbs[crumbs.size() - 2], "two lines");
  EXPECT_EQ(crumbs.back(), std::string(CrashReporter::kReportLineMax, 'w'));
}

TEST_F(CrashReporterTest, PendingReportsListsOnlyCrashTextFiles) {
  // The last name has nothing between the dash and the extension, and two others have the wrong
  // ending or beginning.
  for (const char* name : {"crash-100.txt", "crash-200-77.txt", "crash-1.log", "other.txt", "crash-.txt"})
    std::ofstream(dir_ / name) << "x";
  // The name fits, but a folder is not a report.
  fs::create_directory(dir_ / "crash-300.txt");
  CrashReporter::Install(dir_);
  auto reports = CrashReporter::PendingReports();
  CrashReporter::Uninstall();
  // The order counts as well: the reports come back sorted by name.
  EXPECT_EQ(reports, (std::vector<fs::path>{dir_ / "crash-100.txt", dir_ / "crash-200-77.txt"}));
}

}  // namespace
}  // namespace quorvel
