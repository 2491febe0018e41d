// How long `quorvel-server report` takes on PostgreSQL with many events: EVENTS
// (default 100 million) over 400 days go into the day partitions straight from
// generate_series, the counters are filled from them by the GROUP BY the report used
// to run (its time printed too), then the report itself is timed as it runs now, on
// the counters alone. A throw-away PostgreSQL of the test support; nothing leaves
// this machine. Needs about 150 bytes of disk an event.
//   quorvel-report-bench [EVENTS]
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "EventStore.h"
#include "ReportCommand.h"
#include "StoreMaintenance.h"
#include "support/PostgresInstance.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

bool Exec(PGconn* conn, const std::string& sql) {
  PGresult* result = PQexec(conn, sql.c_str());
  const ExecStatusType status = PQresultStatus(result);
  const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
  if (!ok) std::printf("SQL failed: %s\n", PQerrorMessage(conn));
  PQclear(result);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const long long events = argc > 1 ? std::atoll(argv[1]) : 100000000LL;
  if (events <= 0 || events > 2000000000LL) return 2;
  constexpr int days = 400;
  std::string error;
  auto postgres = quorvel::test::PostgresInstance::Start(error);
  if (!postgres) {
    std::printf("postgres: %s\n", error.c_str());
    return 1;
  }
  const std::string uri = postgres->UriForFreshSchema(error);
  auto store = quorvel::EventStore::Open(uri, quorvel::EventStore::OpenMode::CreateIfMissing, error);
  if (!store) {
    std::printf("store: %s\n", error.c_str());
    return 1;
  }
  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
  // The partitions a server running for 400 days would have made, a week ahead at a time.
  const std::atomic<bool> stop{false};
  for (int d = days; d >= 0; d -= 8) {
    quorvel::StoreMaintenance::Round(*store, now - int64_t{d} * quorvel::EventStore::dayMs, days + 10, stop);
  }
  PGconn* conn = PQconnectdb(uri.c_str());
  if (PQstatus(conn) != CONNECTION_OK) return 1;
  Exec(conn, "SET synchronous_commit = off");
  const auto fill = Clock::now();
  const long long chunk = 5000000;
  for (long long from = 1; from <= events; from += chunk) {
    const long long to = std::min(events, from + chunk - 1);
    std::ostringstream sql;
    sql << "INSERT INTO events (install_id, seq, name, time_ms, day, level, params, received_ms) "
           "SELECT 'install-' || (g % 200000), g, "
           "(ARRAY['StartLevel','LevelFinished','LevelFailed','UseHint','RetryLevel','WatchAds','OpenShop',"
           "'BuyHint','Share','GiveUs5Stars(Android)'])[1 + (g % 10)::int], t, "
           "to_char(to_timestamp(t / 1000) AT TIME ZONE 'UTC', 'YYYY-MM-DD'), 1 + g % 200, '{\"level\":\"1\"}', t "
           "FROM generate_series(" << from << "::bigint, " << to << "::bigint) g, "
           "LATERAL (SELECT " << now << "::bigint - (g % " << days << ") * 86400000 AS t) x";
    if (!Exec(conn, sql.str())) return 1;
    std::printf("\r%lld events stored (%.0f s)", to, Seconds(fill));
    std::fflush(stdout);
  }
  std::printf("\n%lld events in %d day partitions in %.0f s\n", events, days, Seconds(fill));
  Exec(conn, "VACUUM ANALYZE events");

  // The report's old way: every event read at each report.
  const auto grouped = Clock::now();
  Exec(conn, "TRUNCATE event_counts, level_counts");
  Exec(conn, "INSERT INTO event_counts SELECT day, name, count(*) FROM events GROUP BY day, name");
  const double perDay = Seconds(grouped);
  const auto funnel = Clock::now();
  Exec(conn, "INSERT INTO level_counts SELECT day, level, sum(CASE WHEN name = 'StartLevel' THEN 1 ELSE 0 END), "
             "sum(CASE WHEN name = 'LevelFinished' THEN 1 ELSE 0 END), sum(CASE WHEN name = 'LevelFailed' THEN 1 ELSE 0 "
             "END) FROM events WHERE level IS NOT NULL AND name IN ('StartLevel','LevelFinished','LevelFailed') "
             "GROUP BY day, level");
  std::printf("the old report's queries over the events: per day %.1f s, level funnel %.1f s\n", perDay,
              Seconds(funnel));
  PQfinish(conn);

  // The report as it runs now: open the store, read the counters, print.
  std::vector<double> ms;
  size_t bytes = 0;
  for (int i = 0; i < 5; ++i) {
    const auto start = Clock::now();
    auto reader = quorvel::EventStore::Open(uri, quorvel::EventStore::OpenMode::ExistingOnly, error);
    std::ostringstream out;
    if (!reader || !quorvel::ReportCommand::Write(*reader, out)) {
      std::printf("report failed: %s\n", error.c_str());
      return 1;
    }
    ms.push_back(Seconds(start) * 1000);
    bytes = out.str().size();
  }
  std::sort(ms.begin(), ms.end());
  std::printf("report on %lld events (%zu bytes printed): best %.0f ms, median %.0f ms, worst %.0f ms\n", events, bytes,
              ms.front(), ms[ms.size() / 2], ms.back());
  return 0;
}
