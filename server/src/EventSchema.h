#pragma once
// The tables of both event stores, from one text. The engines differ in the name of
// the 64-bit integer type and in what PostgreSQL adds for partitioning the events by
// day (their key then includes the day, as a partitioned table's key must).
#include <string>

namespace quorvel {

class EventSchema {
 public:
  enum class Engine { Sqlite, Postgres };

  // Statements without a transaction around them.
  static std::string Tables(Engine engine);
  // Fills the per-day counters from the events of a database made before them, once.
  static const char* CountersBackfill();
};

}  // namespace quorvel
