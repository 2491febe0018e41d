/*
 * Gives SQLite and PostgreSQL the same small interface, with Open choosing the engine from the
 * form of the database name. The SQLite side keeps one handle and lets one call at a time use it;
 * the PostgreSQL side borrows a pooled connection for each call, so calls can run side by side.
 * Both turn integers and NULLs into text, so a caller sees the same rows from either. A failure is
 * logged with the caller's op and returned as nullopt or false.
 */
#include "SqlConnection.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <mutex>

#include "EventStore.h"
#include "PostgresConnectionPool.h"
#include "ServerLog.h"

namespace quorvel {
namespace {

void Fail(const char* op, const std::string& what) { LogLine(std::string("[DailyStore][") + op + "] " + what); }

// Owns the handle and closes it at the end.
class SqliteConnection : public SqlConnection {
 public:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  ~SqliteConnection() override { sqlite3_close(db_); }

  std::optional<SqlRows> Query(const char* op, const std::string& sql, const std::vector<SqlValue>& params) override {
    // Held to the end of the call, so the text from sqlite3_errmsg belongs to this statement and
    // not to another thread's.
    std::lock_guard lock(mutex_);
    sqlite3_stmt* stmt = nullptr;
    // Compiles only the first statement in sql; several at once go through Script.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      Fail(op, sqlite3_errmsg(db_));
      return std::nullopt;
    }
    for (size_t i = 0; i < params.size(); ++i) {
      // SQLite counts parameters from 1, so params[0] is ?1.
      const int at = static_cast<int>(i) + 1;
      if (const auto* n = std::get_if<int64_t>(&params[i])) {
        sqlite3_bind_int64(stmt, at, *n);
      } else {
        const std::string& s = std::get<std::string>(params[i]);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
        sqlite3_bind_text(stmt, at, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
    }
    SqlRows rows;
    int rc;
    // A statement without rows ends at once with SQLITE_DONE, and the caller gets an empty list,
    // which is not the same as nullopt.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      SqlRow row;
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        // The length is asked for after the text, since reading a number as text converts it
        // first. NULL becomes an empty string.
        row.emplace_back(text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, c))) : std::string());
      }
      rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
      Fail(op, sqlite3_errmsg(db_));
      return std::nullopt;
    }
    return rows;
  }

  bool Script(const char* op, const std::string& sql) override {
    std::lock_guard lock(mutex_);
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    Fail(op, message ? message : "failed");
    sqlite3_free(message);
    return false;
  }

  const char* BigInt() const override { return "INTEGER"; }

 private:
  sqlite3* db_;
  std::mutex mutex_;
};

// ?N becomes $N; nothing else in our statements holds a question mark.
std::string ToPostgres(const std::string& sql) {
  // One character replaces another, so "?12" becomes "$12" and the length stays the same.
  std::string out = sql;
  for (char& c : out)
    if (c == '?') c = '$';
  return out;
}

class PostgresConnection : public SqlConnection {
 public:
  explicit PostgresConnection(std::unique_ptr<PostgresConnectionPool> pool) : pool_(std::move(pool)) {}

  std::optional<SqlRows> Query(const char* op, const std::string& sql, const std::vector<SqlValue>& params) override {
    // Owns the parameter texts while values points into them, so it must live until PQexecParams
    // returns, and the pointers are taken only once it is complete.
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const SqlValue& v : params)
      texts.push_back(std::holds_alternative<int64_t>(v) ? std::to_string(std::get<int64_t>(v)) : std::get<std::string>(v));
    std::vector<const char*> values;
    for (const std::string& t : texts) values.push_back(t.c_str());
    auto lease = pool_->Borrow();
    // No types are given, so the server infers them from the statement; the last 0 asks for the
    // results as text.
    PGresult* result = PQexecParams(lease->get(), ToPostgres(sql).c_str(), static_cast<int>(values.size()), nullptr,
                                    values.data(), nullptr, nullptr, 0);
    // libpq returns null when it cannot even build a result, for example without memory; that
    // counts as a failure, and PQclear accepts the null.
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      Fail(op, PQerrorMessage(lease->get()));
      PQclear(result);
      // A refused statement leaves the connection usable; only a lost one is reset before it goes
      // back to the pool.
      if (PQstatus(lease->get()) != CONNECTION_OK) PostgresConnectionPool::Reset(lease->get());
      return std::nullopt;
    }
    SqlRows rows;
    for (int r = 0; r < PQntuples(result); ++r) {
      SqlRow row;
      // libpq gives an empty string for NULL, which matches the SQLite side.
      for (int c = 0; c < PQnfields(result); ++c)
        row.emplace_back(PQgetvalue(result, r, c), static_cast<size_t>(PQgetlength(result, r, c)));
      rows.push_back(std::move(row));
    }
    PQclear(result);
    return rows;
  }

  bool Script(const char* op, const std::string& sql) override {
    auto lease = pool_->Borrow();
    // Drops server notices, such as the one for a table that already exists under IF NOT EXISTS,
    // which libpq would print to stderr.
    PQsetNoticeProcessor(lease->get(), [](void*, const char*) {}, nullptr);
    PGresult* result = PQexec(lease->get(), sql.c_str());
    // PQexec returns the result of the last statement, so a script has to end with one that
    // returns no rows.
    const bool ok = result && PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!ok) Fail(op, PQerrorMessage(lease->get()));
    PQclear(result);
    // A script that failed inside its own transaction would leave it open on a pooled connection,
    // and the next borrower would inherit it.
    if (!ok) PQclear(PQexec(lease->get(), "ROLLBACK"));
    return ok;
  }

  const char* BigInt() const override { return "BIGINT"; }

 private:
  std::unique_ptr<PostgresConnectionPool> pool_;
};

}  // namespace

std::unique_ptr<SqlConnection> SqlConnection::Open(const std::string& db, std::string& error) {
  if (EventStore::IsPostgresUri(db)) {
    auto pool = PostgresConnectionPool::Open(db, 4, error);
    if (!pool) return nullptr;
    return std::make_unique<PostgresConnection>(std::move(pool));
  }
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    error = std::string("cannot open ") + db + ": " + (handle ? sqlite3_errmsg(handle) : "out of memory");
    // SQLite can hand out a handle even when opening fails, and it must be closed; closing null
    // does nothing.
    sqlite3_close(handle);
    return nullptr;
  }
  // The event store opens the same file through a handle of its own, so a lock may be taken: wait
  // up to five seconds for it.
  sqlite3_busy_timeout(handle, 5000);
  sqlite3_exec(handle, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  return std::make_unique<SqliteConnection>(handle);
}

}  // namespace quorvel
