#pragma once
// One SQL text for both engines: a statement with ?1, ?2 ... parameters runs on SQLite
// as written and on PostgreSQL as $1, $2 ...; values travel as text or integers and
// rows come back as text. Safe to call from several threads; never throws.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorvel {

using SqlValue = std::variant<int64_t, std::string>;
using SqlRow = std::vector<std::string>;
using SqlRows = std::vector<SqlRow>;

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  // The rows of the statement, or nullopt (with a log line naming op) when it failed.
  virtual std::optional<SqlRows> Query(const char* op, const std::string& sql, const std::vector<SqlValue>& params) = 0;
  // Runs a script of statements without parameters (the schema).
  virtual bool Script(const char* op, const std::string& sql) = 0;
  // Integer and text column types as this engine names them.
  virtual const char* BigInt() const = 0;

  // A SQLite file (created if missing) or a postgres:// URI; error says why on nullptr.
  static std::unique_ptr<SqlConnection> Open(const std::string& db, std::string& error);
};

}  // namespace quorvel
