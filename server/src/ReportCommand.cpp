#include "ReportCommand.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace quorvel {

namespace {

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
  if (!Write(*store, out)) {
    err << "quorvel-server: cannot read the database\n";
    return 1;
  }
  return 0;
}

bool ReportCommand::Write(EventStore& store, std::ostream& out) {
  const auto daily = store.EventsPerDay();
  const auto funnel = store.LevelFunnel();
  if (!daily || !funnel) return false;
  WriteDaily(*daily, out);
  out << "\n";
  WriteFunnel(*funnel, out);
  return static_cast<bool>(out);
}

void ReportCommand::WriteDaily(const std::vector<DailyEventCount>& rows, std::ostream& out) {
  out << "Events per day (UTC) and name\n";
  if (rows.empty()) {
    out << "  no events\n";
    return;
  }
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

}  // namespace quorvel
