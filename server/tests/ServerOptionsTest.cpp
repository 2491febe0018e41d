/*
 * Pins down the command line of the server: the defaults, the accepted spellings and the exact
 * message for each kind of mistake. Most checks call ServerOptions::Parse in process and read the
 * returned options or the error string. The last test runs the program itself, because exit codes
 * and the text around a message are visible only from outside.
 */
#include <gtest/gtest.h>

#include "ServerOptions.h"
#include "support/ServerProcess.h"

namespace quorvel {
namespace {

TEST(ServerOptionsTest, DefaultsListenOnLoopbackOnly) {
  std::string error;
  const auto options = ServerOptions::Parse({}, error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->mode, ServerOptions::Mode::Serve);
  EXPECT_EQ(options->bind, "127.0.0.1");
  EXPECT_EQ(options->ratePerSecond, 200);
  EXPECT_EQ(options->burst, 400);
}

TEST(ServerOptionsTest, GoodCommandLines) {
  std::string error;
  // Both spellings, "--name value" and "--name=value", are mixed on purpose, and the mode word
  // comes first.
  auto options = ServerOptions::Parse({"serve", "--bind", "0.0.0.0", "--port=0", "--db", "postgresql://u@h/db",
                                       "--config", "c.json", "--rate-limit", "50", "--threads", "4",
                                       "--trusted-proxy", "127.0.0.1,::1", "--trusted-proxy=10.0.0.0/8",
                                       "--header-timeout", "3", "--idle-timeout=60"},
                                      error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->bind, "0.0.0.0");
  EXPECT_EQ(options->port, 0);
  EXPECT_EQ(options->db, "postgresql://u@h/db");
  EXPECT_EQ(options->configPath, "c.json");
  EXPECT_EQ(options->ratePerSecond, 50);
  // Without a BURST part the burst is twice the rate: 50 gives 100, just as the default 200 goes
  // with 400.
  EXPECT_EQ(options->burst, 100);
  EXPECT_EQ(options->threads, 4);
  // A repeated option adds to the list instead of replacing it. Each value is kept as written, so
  // the comma-separated pair stays one entry.
  EXPECT_EQ(options->trustedProxies, (std::vector<std::string>{"127.0.0.1,::1", "10.0.0.0/8"}));
  EXPECT_EQ(options->headerTimeout, 3);
  // Not set above: the default must hold while the two other timeouts change.
  EXPECT_EQ(options->bodyTimeout, 20);
  EXPECT_EQ(options->idleTimeout, 60);
  options = ServerOptions::Parse({"report", "--db", "x.db"}, error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->mode, ServerOptions::Mode::Report);
  EXPECT_EQ(options->db, "x.db");
  // Rate 0 switches the limit off and is valid, whereas a burst of 0 is refused, as the "10:0"
  // case below shows.
  options = ServerOptions::Parse({"--rate-limit", "0:1"}, error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->ratePerSecond, 0);
  EXPECT_EQ(ServerOptions::Parse({"--port", "1", "--help"}, error)->mode, ServerOptions::Mode::Help);
}

TEST(ServerOptionsTest, WrongCommandLinesSayWhatIsWrong) {
  // The port cases sit just outside the range (-1 and 65536) or end in a stray letter (80x), so a
  // parser that stops at the first non-digit would fail here.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--port"}, "--port needs a value"},
      {{"--port", "65536"}, "--port needs a number from 0 to 65535"},
      {{"--port", "-1"}, "--port needs a number from 0 to 65535"},
      {{"--port", "80x"}, "--port needs a number from 0 to 65535"},
      {{"--port="}, "--port needs a number from 0 to 65535"},
      {{"--rate-limit", "fast"}, "--rate-limit needs RATE or RATE:BURST (requests a second, 0 = no limit)"},
      {{"--rate-limit", "10:0"}, "--rate-limit needs RATE or RATE:BURST (requests a second, 0 = no limit)"},
      {{"--threads", "0"}, "--threads needs a number from 1 to 256"},
      {{"--db", ""}, "--db needs a file path or a postgresql:// URI"},
      {{"--trusted-proxy", "nginx.local"}, "--trusted-proxy needs IP addresses (ADDR or ADDR/PREFIX, comma-separated)"},
      {{"--body-timeout", "0"}, "--body-timeout needs seconds from 1 to 3600"},
      {{"--bind="}, "--bind needs an address"},
      {{"--verbose"}, "unknown option --verbose"},
      {{"extra"}, "unexpected argument extra"},
      {{"report", "serve"}, "unexpected argument serve"},
  };
  for (const auto& [args, message] : cases) {
    // A new string for each case, so that a message left from the case before cannot make this one
    // pass.
    std::string error;
    // The failure text reads args[0], so every case needs at least one argument.
    EXPECT_FALSE(ServerOptions::Parse(args, error).has_value()) << args[0];
    EXPECT_EQ(error, message);
  }
}

TEST(ServerOptionsTest, ProgramExitCodesAndMessages) {
  std::string out;
  std::string err;
  // Three exit codes are told apart: 0 for help, 2 for a wrong command line, 1 for a valid command
  // that fails while running.
  EXPECT_EQ(test::ServerProcess::RunToEnd({"--help"}, out, err), 0);
  EXPECT_NE(out.find("Usage: quorvel-server"), std::string::npos);
  EXPECT_NE(out.find("--rate-limit"), std::string::npos);
  EXPECT_EQ(test::ServerProcess::RunToEnd({"--port", "x"}, out, err), 2);
  EXPECT_EQ(err, "quorvel-server: --port needs a number from 0 to 65535\nTry 'quorvel-server --help'.\n");
  EXPECT_EQ(test::ServerProcess::RunToEnd({"report", "--db", "/nonexistent/q.db"}, out, err), 1);
  EXPECT_EQ(err, "quorvel-server: no database at /nonexistent/q.db\n");
  EXPECT_EQ(test::ServerProcess::RunToEnd({"--port", "0", "--db", "/nonexistent/dir/q.db"}, out, err), 1);
  // Just the start is compared, which leaves the reason after the path open.
  EXPECT_NE(err.find("quorvel-server: cannot open /nonexistent/dir/q.db"), std::string::npos) << err;
}

}  // namespace
}  // namespace quorvel
