/*
 * Checks which data and log folders a parsed command line ends up with, first from the environment
 * alone and then with a data folder given as an argument. The environment is put in place before
 * Parse runs and restored when each case's scope ends, so cases don't affect one another.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace quorvel {
namespace {

// Sets or unsets one environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied into a string before the change, since setenv or unsetenv may invalidate the pointer
    // getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Not copied, so the name must outlive the object; the tests pass literals.
  const char* name_;
  // Empty when the variable was unset, which differs from set to "": the destructor then unsets it
  // again.
  std::optional<std::string> old_;
};

TEST(CommandLineTest, DataAndLogFoldersFollowTheXdgRules) {
  struct Case {
    std::optional<std::string> dataHome, stateHome, home;
    std::string dataDir, logDir;
  };
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/quorvel", "/home/p/.local/state/quorvel"},
      {"/xdg/data", "/xdg/state", "/home/p", "/xdg/data/quorvel", "/xdg/state/quorvel"},
      // Relative or empty XDG paths are ignored, as the XDG rules say.
      {"rel/data", "./state", "/home/p", "/home/p/.local/share/quorvel", "/home/p/.local/state/quorvel"},
      {"", "", "/home/p", "/home/p/.local/share/quorvel", "/home/p/.local/state/quorvel"},
      {std::nullopt, std::nullopt, std::nullopt, "./quorvel-data", "./quorvel-data"},
  };
  for (const Case& c : cases) {
    // All three are set or unset on every pass, so the machine's own values can't leak into a
    // case.
    ScopedEnv data("XDG_DATA_HOME", c.dataHome);
    ScopedEnv state("XDG_STATE_HOME", c.stateHome);
    ScopedEnv home("HOME", c.home);
    CommandLine cl;
    ASSERT_EQ(CommandLine::Parse({}, cl), std::nullopt);
    EXPECT_EQ(cl.dataDir, c.dataDir) << c.dataDir;
    EXPECT_EQ(cl.logDir, c.logDir) << c.logDir;
  }
}

TEST(CommandLineTest, AnOwnDataFolderKeepsItsLogToo) {
  // A valid state folder that would otherwise take the log, showing that --data-dir overrides it.
  ScopedEnv state("XDG_STATE_HOME", "/xdg/state");
  CommandLine cl;
  ASSERT_EQ(CommandLine::Parse({"--headless", "--data-dir", "/tmp/run"}, cl), std::nullopt);
  EXPECT_EQ(cl.dataDir, "/tmp/run");
  EXPECT_EQ(cl.logDir, "/tmp/run");
}

}  // namespace
}  // namespace quorvel
