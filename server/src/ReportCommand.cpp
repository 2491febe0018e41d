/*
 * Prints a database's contents as plain text tables and gives back a process exit code. Run opens
 * the event store, lets Write read and print the events, funnel and adverts, then opens the daily
 * store on the same options.db and adds its table. Tables go to out and failures to err, so
 * redirected output holds only the report. Each table function measures or fixes its column widths
 * first and then sends its lines through Row.
 */
#include "ReportCommand.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace quorvel {

namespace {

// The arguments go straight to snprintf, so each must match its conversion: counts are cast to
// long long for %lld, and widths for * must be int. A line is cut at 511 characters plus the
// terminating NUL.
std::string Row(const char* format, auto... values) {
  char line[512];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

}  // namespace

int ReportCommand::Run(const ServerOptions& options, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto store = EventStore::Open(options.db, EventStore::OpenMode::ExistingOnly, error);
  if (!store) {
    err << "quorvel-server: " << error << "\n";
    return 1;
  }
  // From here on out may already hold tables, so an exit code of 1 can follow a partly printed
  // report.
  if (!Write(*store, out)) {
    err << "quorvel-server: cannot read the database\n";
    return 1;
  }
  const auto daily = DailyStore::Open(options.db, error);
  // A store that does not open and a report that cannot be read both end up as nullopt, so one
  // check covers the two.
  const auto challenge = daily ? daily->Report() : std::nullopt;
  if (!challenge) {
    err << "quorvel-server: cannot read the daily challenge's tables\n";
    return 1;
  }
  out << "\n";
  WriteDailyChallenge(*challenge, out);
  return out ? 0 : 1;
}

void ReportCommand::WriteDailyChallenge(const std::vector<DailyReportRow>& rows, std::ostream& out) {
  out << "Daily challenge (scores kept after the replay, submissions refused)\n";
  if (rows.empty()) {
    out << "  no submissions\n";
    return;
  }
  out << Row("  %-10s  %8s  %8s\n", "day", "scored", "refused");
  // row.day counts whole days, and DayOf takes milliseconds: day 20000 becomes 1,728,000,000,000.
  // The string DayOf returns lives until the whole statement ends, so its c_str() stays valid
  // inside Row.
  for (const auto& row : rows)
    out << Row("  %-10s  %8lld  %8lld\n", EventStore::DayOf(row.day * 86400 * 1000).c_str(),
               static_cast<long long>(row.scored), static_cast<long long>(row.refused));
}

// All three reads come before the first output, so a failed read prints no table at all.
bool ReportCommand::Write(EventStore& store, std::ostream& out) {
  const auto daily = store.EventsPerDay();
  const auto funnel = store.LevelFunnel();
  const auto ads = store.AdReport();
  if (!daily || !funnel || !ads) return false;
  WriteDaily(*daily, out);
  out << "\n";
  WriteFunnel(*funnel, out);
  out << "\n";
  WriteAds(*ads, out);
  // A stream that went bad while writing counts as failure too.
  return static_cast<bool>(out);
}

void ReportCommand::WriteDaily(const std::vector<DailyEventCount>& rows, std::ostream& out) {
  out << "Events per day (UTC) and name\n";
  if (rows.empty()) {
    out << "  no events\n";
    return;
  }
  // 5 is the length of the heading "event"; a longer name widens the column, so "LevelFinished"
  // makes it 13.
  int width = 5;
  for (const auto& row : rows) width = std::max(width, static_cast<int>(row.name.size()));
  out << Row("  %-10s  %-*s  %8s\n", "day", width, "event", "count");
  int64_t total = 0;
  for (const auto& row : rows) {
    out << Row("  %-10s  %-*s  %8lld\n", row.day.c_str(), width, row.name.c_str(), static_cast<long long>(row.count));
    total += row.count;
  }
  out << Row("  %-10s  %-*s  %8lld\n", "total", width, "", static_cast<long long>(total));
}

void ReportCommand::WriteFunnel(const std::vector<LevelFunnelRow>& rows, std::ostream& out) {
  out << "Level funnel (StartLevel, LevelFinished, LevelFailed by \"level\")\n";
  if (rows.empty()) {
    out << "  no level events\n";
    return;
  }
  out << Row("  %6s  %8s  %8s  %8s\n", "level", "started", "finished", "failed");
  // The sums start from a default row, so its counters must default to zero; its level is not
  // printed.
  LevelFunnelRow total;
  for (const auto& row : rows) {
    out << Row("  %6lld  %8lld  %8lld  %8lld\n", static_cast<long long>(row.level), static_cast<long long>(row.started),
               static_cast<long long>(row.finished), static_cast<long long>(row.failed));
    total.started += row.started;
    total.finished += row.finished;
    total.failed += row.failed;
  }
  out << Row("  %6s  %8lld  %8lld  %8lld\n", "total", static_cast<long long>(total.started),
             static_cast<long long>(total.finished), static_cast<long long>(total.failed));
}

void ReportCommand::WriteAds(const std::vector<AdReportRow>& rows, std::ostream& out) {
  out << "House adverts (served, impressions, clicks, rewarded views by unit and creative)\n";
  if (rows.empty()) {
    out << "  no adverts served\n";
    return;
  }
  // 4 and 8 are the lengths of the headings "unit" and "creative", the least widths that keep them
  // in line.
  int unitWidth = 4, creativeWidth = 8;
  for (const auto& row : rows) {
    unitWidth = std::max(unitWidth, static_cast<int>(row.unitId.size()));
    creativeWidth = std::max(creativeWidth, static_cast<int>(row.creativeId.size()));
  }
  out << Row("  %-*s  %-*s  %8s  %11s  %8s  %8s\n", unitWidth, "unit", creativeWidth, "creative", "served", "impressions",
             "clicks", "rewarded");
  AdReportRow total;
  for (const auto& row : rows) {
    out << Row("  %-*s  %-*s  %8lld  %11lld  %8lld  %8lld\n", unitWidth, row.unitId.c_str(), creativeWidth,
               row.creativeId.c_str(), static_cast<long long>(row.served), static_cast<long long>(row.impressions),
               static_cast<long long>(row.clicks), static_cast<long long>(row.rewarded));
    total.served += row.served;
    total.impressions += row.impressions;
    total.clicks += row.clicks;
    total.rewarded += row.rewarded;
  }
  out << Row("  %-*s  %-*s  %8lld  %11lld  %8lld  %8lld\n", unitWidth, "total", creativeWidth, "",
             static_cast<long long>(total.served), static_cast<long long>(total.impressions),
             static_cast<long long>(total.clicks), static_cast<long long>(total.rewarded));
}

}  // namespace quorvel
