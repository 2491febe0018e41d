#pragma once
// One throw-away PostgreSQL server for all the cases of a test program, started
// before the first and stopped after the last. Include it in one file of the program.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/PostgresInstance.h"

namespace quorvel::test {

class SharedPostgres : public ::testing::Environment {
 public:
  // The server, or nullptr with why() when it did not start.
  static PostgresInstance* Get() { return instance_.get(); }
  static const std::string& why() { return error_; }

  void SetUp() override { instance_ = PostgresInstance::Start(error_); }
  void TearDown() override { instance_.reset(); }

 private:
  static inline std::unique_ptr<PostgresInstance> instance_;
  static inline std::string error_;
};

[[maybe_unused]] inline const auto* const sharedPostgres = ::testing::AddGlobalTestEnvironment(new SharedPostgres);

}  // namespace quorvel::test
