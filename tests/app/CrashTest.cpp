// The real game wins levels while it is killed with SIGKILL: at random moments, and at
// every step of every save (through the LD_PRELOAD injector). After each kill the next
// start must load the state from before the win or the one after it, never less, and
// no temp file may survive that start.
#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <mutex>
#include <random>

#include "GameProcess.h"
#include "platform/base/PersistentFolder.h"

namespace quorvel::testing {
namespace {

// What a kill must not lose: the progress the wins change.
struct Progress {
  int passed = 0;
  int diamonds = 0;
  std::string highScores;
  bool operator==(const Progress&) const = default;
};

Progress ProgressOf(const Json& dump) {
  const Json& prefs = dump["prefs"];
  Progress p;
  p.passed = prefs["ints"].value("PassedLevelCount", 0);
  p.diamonds = prefs["ints"].value("DiamondCount", 0);
  p.highScores = prefs["strings"].value("BasicModeLevelHighScore", "");
  return p;
}

std::ostream& operator<<(std::ostream& o, const Progress& p) {
  return o << "{passed " << p.passed << ", diamonds " << p.diamonds << ", scores " << p.highScores << "}";
}

// One win: a start folder (empty: fresh install), the script, the states around it.
struct Scenario {
  fs::path start;
  std::string script;
  Progress before, after;
  long steps = 0;     // save-step points the injector counts in a whole run
  double seconds = 0;  // length of a whole run
};

std::string Preload() { return std::string("LD_PRELOAD=") + QUORVEL_KILL_AT_SAVE_STEP_LIB; }
// The sanitizer runtime wants to come first; the injector is not instrumented.
const char* kAsanOrder = "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0";

class CrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = fs::path(QUORVEL_TEST_BINARY_DIR) / "crash-test";
    fs::remove_all(work_);
    fs::create_directories(work_);
  }

  // Loads a data folder the way a restart does and returns its progress.
  std::optional<Progress> Restart(const fs::path& data, const fs::path& dir) {
    const fs::path dump = dir / "restart.json";
    if (GameProcess::Run({"--frames", "1", "--data-dir", data.string(), "--dump", dump.string()},
                         dir / "restart.err") != 0)
      return std::nullopt;
    const auto j = GameProcess::Dump(dump);
    if (!j) return std::nullopt;
    return ProgressOf(*j);
  }

  // Runs the scenario's script to the end once: its states, steps and length.
  bool Prepare(Scenario& s, const std::string& name) {
    const fs::path dir = work_ / name;
    fs::create_directories(dir);
    const fs::path data = dir / "data";
    if (!s.start.empty()) fs::copy(s.start, data, fs::copy_options::recursive);
    const auto before = Restart(data, dir);
    if (!before) return false;
    s.before = *before;
    fs::remove_all(data);
    if (!s.start.empty()) fs::copy(s.start, data, fs::copy_options::recursive);
    WriteWhole(dir / "script.txt", s.script);
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = GameProcess::Run({"--script", (dir / "script.txt").string(), "--data-dir", data.string()},
                                    dir / "run.err", {Preload(), kAsanOrder, "QUORVEL_COUNT_STEPS_TO=" + (dir / "steps").string()});
    s.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (rc != 0) return false;
    s.steps = std::stol(ReadWhole(dir / "steps"));
    const auto after = Restart(data, dir);
    if (!after) return false;
    s.after = *after;
    return s.after.passed == s.before.passed + 1;
  }

  fs::path work_;
};

struct Trial {
  const Scenario* scenario;
  long killAtStep;     // > 0: at this save step
  double killAfter;    // else: after this many seconds
};

TEST_F(CrashTest, KilledAtAnyMomentOrSaveStepTheNextStartLoadsTheOldOrTheNewState) {
  // Level 1 from a fresh install, then level 2 from the state that leaves.
  Scenario first;
  first.script = BuildWinScript(1, {}, work_);
  ASSERT_FALSE(first.script.empty()) << "no winning drags found for level 1";
  first.script += "wait 6\n";
  ASSERT_TRUE(Prepare(first, "first"));
  Scenario second;
  second.start = work_ / "first" / "data";
  second.script = BuildWinScript(2, second.start, work_);
  ASSERT_FALSE(second.script.empty()) << "no winning drags found for level 2";
  second.script += "wait 6\n";
  ASSERT_TRUE(Prepare(second, "second"));
  ASSERT_GT(first.steps, 0);
  ASSERT_GT(second.steps, 0);

  std::vector<Trial> trials;
  for (const Scenario* s : {&first, &second})
    for (long k = 1; k <= s->steps; k += QUORVEL_CRASH_STEP_STRIDE) trials.push_back({s, k, 0});
  std::mt19937 rng(std::random_device{}());
  for (int i = 0; i < QUORVEL_CRASH_RANDOM_TRIALS; ++i) {
    const Scenario* s = i % 2 ? &second : &first;
    trials.push_back({s, 0, std::uniform_real_distribution<double>(0, s->seconds)(rng)});
  }

  std::atomic<size_t> next{0};
  std::atomic<int> oldState{0}, newState{0}, killed{0};
  std::mutex failuresMutex;
  std::vector<std::string> failures;
  auto worker = [&] {
    for (size_t i; (i = next.fetch_add(1)) < trials.size();) {
      const Trial& t = trials[i];
      const fs::path dir = work_ / ("trial-" + std::to_string(i));
      fs::create_directories(dir);
      const fs::path data = dir / "data";
      if (!t.scenario->start.empty()) fs::copy(t.scenario->start, data, fs::copy_options::recursive);
      WriteWhole(dir / "script.txt", t.scenario->script);
      std::vector<std::string> env = {kAsanOrder};
      if (t.killAtStep > 0) {
        env.push_back(Preload());
        env.push_back("QUORVEL_KILL_AT_STEP=" + std::to_string(t.killAtStep));
      }
      const pid_t pid =
          GameProcess::Start({"--script", (dir / "script.txt").string(), "--data-dir", data.string()}, env, dir / "run.err");
      if (t.killAtStep == 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(t.killAfter));
        ::kill(pid, SIGKILL);
      }
      const int status = GameProcess::Wait(pid);
      if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++killed;
      const auto loaded = Restart(data, dir);
      std::string problem;
      if (!loaded) {
        problem = "the restart failed: " + ReadWhole(dir / "restart.err");
      } else if (*loaded == t.scenario->before) {
        ++oldState;
      } else if (*loaded == t.scenario->after) {
        ++newState;
      } else {
        std::ostringstream o;
        o << "loaded " << *loaded << ", neither " << t.scenario->before << " nor " << t.scenario->after;
        problem = o.str();
      }
      for (const auto& e : fs::directory_iterator(data)) {
        const std::string n = e.path().filename().string();
        if (PersistentFolder::IsTempName(n) || n.starts_with("prefs.json.corrupt-")) problem += " left " + n;
      }
      if (!problem.empty()) {
        std::lock_guard lock(failuresMutex);
        failures.push_back("trial " + std::to_string(i) +
                           (t.killAtStep ? " (save step " + std::to_string(t.killAtStep) + ")"
                                         : " (after " + std::to_string(t.killAfter) + " s)") +
                           ": " + problem);
      } else {
        fs::remove_all(dir);
      }
    }
  };
  const unsigned workers = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < workers; ++w) pool.emplace_back(worker);
  for (auto& th : pool) th.join();

  const size_t stepTrials = trials.size() - QUORVEL_CRASH_RANDOM_TRIALS;
  std::cout << "kill trials: " << trials.size() << " (" << stepTrials << " at save steps, "
            << QUORVEL_CRASH_RANDOM_TRIALS << " at random moments), killed before the end: " << killed
            << ", loaded the old state: " << oldState << ", the new state: " << newState
            << ", lost or damaged: " << failures.size() << "\n";
  for (const auto& f : failures) ADD_FAILURE() << f;
  // Every save-step trial must really have been killed there.
  EXPECT_GE(killed.load(), static_cast<int>(stepTrials));
}

}  // namespace
}  // namespace quorvel::testing
