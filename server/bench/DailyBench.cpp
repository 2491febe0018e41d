// The daily challenge's load figures, printed: signed submissions per second through
// the service (verify, replay on the day's board, store) on SQLite and PostgreSQL,
// and the leaderboard query's latency with 100,000 scores in one day. PostgreSQL is a
// throw-away server of the test support; nothing leaves this machine.
//   quorvel-daily-bench [SUBMISSIONS] [SCORES]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "DailyService.h"
#include "DailyStore.h"
#include "daily/DailyReplay.h"
#include "daily/DailySignature.h"
#include "support/DailySolver.h"
#include "support/PostgresInstance.h"
#include "support/TempDir.h"

namespace {

using namespace quorvel;
using Clock = std::chrono::steady_clock;
// int64_t, so that the product below is computed in 64 bits: in milliseconds it is far beyond a
// 32-bit int.
constexpr int64_t kDay = 20822;
// 04:00 UTC on day kDay, which is 12:00 at UTC+8: (20822 * 86400 + 14400) * 1000 = 1799035200000.
constexpr int64_t kNoonMs = (kDay * 86400 + 4 * 3600) * 1000;


double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void Run(const char* engine, const std::string& db, int submissions, int scores) {
  std::string error;
  auto store = DailyStore::Open(db, error);
  if (!store) {
    std::printf("%s: %s\n", engine, error.c_str());
    return;
  }
  // The clock handed to the service stands still at kNoonMs, so the run does not depend on the day
  // it is started.
  DailyService service(*store, "bench key", [] { return kNoonMs; });
  const DailyBoard board = *DailyBoard::ForDay(kDay);
  // One attempt is solved and replayed once, and every body claims its score. The installs differ
  // only in their id, so each submission costs the same replay.
  const DailyAttempt attempt = test::SolveInOrder(board, 2500, 2500);
  const int score = DailyReplay::Replay(board, attempt).score;
  const std::string attemptText = attempt.ToText();
  std::vector<std::pair<std::string, std::string>> bodies;  // id, body
  for (int i = 0; i < submissions; ++i) {
    const std::string id = "bench-install-" + std::to_string(i);
    // Registering and building the bodies happen before the clock starts; looking up the secret
    // and signing are inside the timed part.
    store->Register(id, kNoonMs);
    bodies.emplace_back(id, "{\"installId\":\"" + id + "\",\"score\":" + std::to_string(score) +
                                ",\"attempt\":" + attemptText + "}");
  }
  const int threads = 4;
  std::atomic<int> next{0}, refused{0};
  const auto start = Clock::now();
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      // The atomic counter gives each index to exactly one thread. Each thread stops at its first
      // index past the end, so bodies is only read, never out of range.
      for (int i; (i = next++) < submissions;) {
        const auto& [id, body] = bodies[static_cast<size_t>(i)];
        const DailyReply r = service.Handle(
            DailyCall{"POST", "/v1/daily/submit", {}, body, DailySignature::Sign(service.SecretOf(id), body)});
        // A refusal does not stop the run and still counts in the rate, so the rate means little
        // unless the printed refused count is 0.
        if (r.status != 200) ++refused;
      }
    });
  for (auto& t : pool) t.join();
  const double took = Seconds(start);
  std::printf("%-10s submissions with replay: %6d in %6.2f s = %8.0f /s (%d threads, %d refused)\n", engine, submissions,
              took, submissions / took, threads, refused.load());

  // A crowded day straight into the table, then the board as players ask for it.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> scoreOf(1000, 9000);
  const auto fillStart = Clock::now();
  // The crowd goes under kDay + 1, away from the service's fixed day, and skips signature and
  // replay. The seed is fixed, so both engines get the same scores.
  for (int i = 0; i < scores; ++i) {
    const std::string id = "crowd-" + std::to_string(i);
    store->Register(id, kNoonMs);
    store->PutScore(DailyScoreRow{kDay + 1, id, scoreOf(random), 0, 0, 10, 0, 60000, kNoonMs + i});
  }
  std::printf("%-10s %d scores stored in %.1f s\n", engine, scores, Seconds(fillStart));
  std::vector<double> ms;
  std::uniform_int_distribution<int> who(0, scores - 1);
  for (int q = 0; q < 200; ++q) {
    const auto t0 = Clock::now();
    const auto standing = store->Standing(kDay + 1, "crowd-" + std::to_string(who(random)));
    ms.push_back(Seconds(t0) * 1000);
    // Checked after the time is taken. Fewer than 100 scores cannot fill the top list, so SCORES
    // must be at least 100.
    if (!standing || standing->top.size() != 100 || !standing->caller) std::printf("bad standing\n");
  }
  // Sorted for the percentiles: of 200 timings, p50 is index 100 and p99 is index 198, the second
  // slowest.
  std::sort(ms.begin(), ms.end());
  std::printf("%-10s leaderboard query (top 100 + the caller's rank) of %d scores: p50 %.2f ms, p99 %.2f ms\n", engine,
              scores, ms[ms.size() / 2], ms[ms.size() * 99 / 100]);
}

}  // namespace

int main(int argc, char** argv) {
  const int submissions = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int scores = argc > 2 ? std::atoi(argv[2]) : 100000;
  quorvel::test::TempDir dir;
  Run("sqlite", dir.File("daily.db"), submissions, scores);
  std::string error;
  auto postgres = quorvel::test::PostgresInstance::Start(error);
  if (!postgres) {
    std::printf("postgres: %s\n", error.c_str());
    // The SQLite figures are already printed, so a machine without PostgreSQL still ends with
    // success.
    return 0;
  }
  const std::string uri = postgres->UriForFreshSchema(error);
  Run("postgres", uri, submissions, scores);
  return 0;
}
