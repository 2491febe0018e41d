#pragma once
// A fixed set of libpq connections shared by the request threads. A request borrows
// one for the length of one statement; a broken connection is reset before reuse.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct pg_conn PGconn;

namespace quorvel {

class PostgresConnectionPool {
 public:
  class Lease {
   public:
    Lease(PostgresConnectionPool& pool, PGconn* conn) : pool_(pool), conn_(conn) {}
    ~Lease() { pool_.Return(conn_); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PGconn* get() const { return conn_; }

   private:
    PostgresConnectionPool& pool_;
    PGconn* conn_;
  };

  // Opens size connections; error tells why when nullptr is returned. The text of
  // error never holds the URI, which may carry a password.
  static std::unique_ptr<PostgresConnectionPool> Open(const std::string& uri, int size, std::string& error);
  ~PostgresConnectionPool();
  PostgresConnectionPool(const PostgresConnectionPool&) = delete;
  PostgresConnectionPool& operator=(const PostgresConnectionPool&) = delete;

  // Waits for a free connection; it is returned when the lease ends.
  std::unique_ptr<Lease> Borrow();
  // Brings a connection back after a failure; true when it is usable again.
  static bool Reset(PGconn* conn);

 private:
  PostgresConnectionPool() = default;
  void Return(PGconn* conn);

  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<PGconn*> all_;
  std::vector<PGconn*> free_;
};

}  // namespace quorvel
