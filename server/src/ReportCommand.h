#pragma once
// `quorvel-server report`: the operator's view of a database, as plain text tables.
#include <ostream>

#include "DailyStore.h"
#include "EventStore.h"
#include "ServerOptions.h"

namespace quorvel {

class ReportCommand {
 public:
  static int Run(const ServerOptions& options, std::ostream& out, std::ostream& err);
  // The tables for what the store holds; false when the store could not be read.
  static bool Write(EventStore& store, std::ostream& out);

 private:
  static void WriteDaily(const std::vector<DailyEventCount>& rows, std::ostream& out);
  static void WriteFunnel(const std::vector<LevelFunnelRow>& rows, std::ostream& out);
  static void WriteAds(const std::vector<AdReportRow>& rows, std::ostream& out);
  // A board's day as its date (the day starts at 00:00 UTC+8).
  static void WriteDailyChallenge(const std::vector<DailyReportRow>& rows, std::ostream& out);
};

}  // namespace quorvel
