/*
 * Opens a fixed number of libpq connections and lends each to one borrower at a time. Borrow takes
 * from free_ and waits while it is empty; the end of the Lease puts the connection back and wakes
 * a waiter. all_ owns the connections until the destructor closes them, so no lease may outlive
 * the pool.
 */
#include "PostgresConnectionPool.h"

#include <libpq-fe.h>

#include "ServerLog.h"

namespace quorvel {

std::unique_ptr<PostgresConnectionPool> PostgresConnectionPool::Open(const std::string& uri, int size,
                                                                     std::string& error) {
  std::unique_ptr<PostgresConnectionPool> pool(new PostgresConnectionPool());
  for (int i = 0; i < size; ++i) {
    // Without a timeout libpq waits for an unreachable host forever; the URI's own
    // connect_timeout, when it has one, still wins (it is read after this default).
    const char* const keywords[] = {"connect_timeout", "dbname", nullptr};
    const char* const values[] = {"5", uri.c_str(), nullptr};
    // The final 1 lets dbname carry a whole connection URI.
    PGconn* conn = PQconnectdbParams(keywords, values, 1);
    if (!conn) {
      error = "cannot connect to PostgreSQL: out of memory";
      return nullptr;
    }
    // Filed before the status check: a failed connection must be closed too, and the pool's
    // destructor does that.
    pool->all_.push_back(conn);
    if (PQstatus(conn) != CONNECTION_OK) {
      error = std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(conn);
      while (!error.empty() && error.back() == '\n') error.pop_back();
      return nullptr;
    }
    pool->free_.push_back(conn);
  }
  return pool;
}

PostgresConnectionPool::~PostgresConnectionPool() {
  for (PGconn* conn : all_) PQfinish(conn);
}

std::unique_ptr<PostgresConnectionPool::Lease> PostgresConnectionPool::Borrow() {
  std::unique_lock lock(mutex_);
  returned_.wait(lock, [this] { return !free_.empty(); });
  PGconn* conn = free_.back();
  free_.pop_back();
  // Released before Reset, which can take seconds and would block other borrowers and returns.
  lock.unlock();
  if (PQstatus(conn) != CONNECTION_OK) Reset(conn);
  return std::make_unique<Lease>(*this, conn);
}

bool PostgresConnectionPool::Reset(PGconn* conn) {
  PQreset(conn);
  if (PQstatus(conn) == CONNECTION_OK) return true;
  LogLine(std::string("[PostgresConnectionPool][Reset] ") + PQerrorMessage(conn));
  return false;
}

void PostgresConnectionPool::Return(PGconn* conn) {
  {
    std::lock_guard lock(mutex_);
    free_.push_back(conn);
  }
  returned_.notify_one();
}

}  // namespace quorvel
