/*
 * Checks how settings from a configuration file reach ServerOptions. The parsing tests write a
 * file into a TempDir, hand its path to ServerOptions::Parse with --config-file, and compare
 * either the filled fields or the exact error text. The last test goes through the real program
 * instead, so it also covers the exit code, the stderr prefix and a clean stop on a signal.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "ServerConfigFile.h"
#include "ServerOptions.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace quorvel {
namespace {

TEST(ServerConfigFileTest, SettingsApplyAndTheCommandLineWins) {
  test::TempDir dir;
  const std::string conf = dir.File("server.conf");
  // The text mixes the accepted layouts: a comment, an empty line, blanks around names and values,
  // and a CRLF ending. For port to come out as 9000, the blanks and the \r must both be stripped.
  test::WriteFile(conf,
                  "# the operator's settings\n"
                  "bind = 0.0.0.0\n"
                  "  port=9000  \r\n"
                  "\n"
                  "db = /var/lib/quorvel-server/events.db\n"
                  "config = /etc/quorvel-server/remote.json\n"
                  "rate-limit = 50:80\n");
  std::string error;
  auto options = ServerOptions::Parse({"--config-file", conf}, error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->bind, "0.0.0.0");
  EXPECT_EQ(options->port, 9000);
  EXPECT_EQ(options->db, "/var/lib/quorvel-server/events.db");
  EXPECT_EQ(options->configPath, "/etc/quorvel-server/remote.json");
  EXPECT_EQ(options->ratePerSecond, 50);
  EXPECT_EQ(options->burst, 80);

  // Options before or after --config-file both win over the file.
  options = ServerOptions::Parse({"--port", "0", "--config-file=" + conf, "--db", "x.db"}, error);
  ASSERT_TRUE(options.has_value()) << error;
  // 0 is a value in its own right here: given on the command line it must beat the file's 9000,
  // not count as unset.
  EXPECT_EQ(options->port, 0);
  EXPECT_EQ(options->db, "x.db");
  EXPECT_EQ(options->bind, "0.0.0.0");

  options = ServerOptions::Parse({"report", "--config-file", conf}, error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->mode, ServerOptions::Mode::Report);
  EXPECT_EQ(options->db, "/var/lib/quorvel-server/events.db");
}

TEST(ServerConfigFileTest, WrongFilesNameTheLine) {
  // Each pair holds the file's text and the expected error, written as if the file's path were
  // just F.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"port 8765\n", "F:1: expected OPTION = VALUE"},
      {"# ok\nport = 70000\n", "F:2: --port needs a number from 0 to 65535"},
      {"--port = 1\n", "F:1: '--port' is not an option name (write it without dashes)"},
      {" = 1\n", "F:1: '' is not an option name (write it without dashes)"},
      {"colour = red\n", "F:1: unknown option colour"},
      {"db =\n", "F:1: --db needs a file path or a postgresql:// URI"},
      {"allow-test-clock = yes\n", "F:1: allow-test-clock belongs on the command line, not in the configuration file"},
      {"clock-offset = 5\n", "F:1: clock-offset belongs on the command line, not in the configuration file"},
      {"config-file = other.conf\n", "F:1: config-file belongs on the command line, not in the configuration file"},
  };
  for (const auto& [text, message] : cases) {
    test::TempDir dir;
    const std::string conf = dir.File("F");
    test::WriteFile(conf, text);
    std::string error;
    EXPECT_FALSE(ServerOptions::Parse({"--config-file", conf}, error).has_value()) << text;
    // The file is named F, so dir.File(message) turns "F:2: ..." into the full path followed by
    // ":2: ...", which is how the error must begin.
    EXPECT_EQ(error, dir.File(message)) << text;
  }
}

TEST(ServerConfigFileTest, UnreadableOrOversizedFilesAreRefused) {
  test::TempDir dir;
  std::string error;
  EXPECT_FALSE(ServerOptions::Parse({"--config-file", dir.File("missing.conf")}, error).has_value());
  EXPECT_EQ(error, "cannot read the configuration file " + dir.File("missing.conf") + ": No such file or directory");
  EXPECT_FALSE(ServerOptions::Parse({"--config-file"}, error).has_value());
  EXPECT_EQ(error, "--config-file needs a value");
  EXPECT_FALSE(ServerOptions::Parse({"--config-file="}, error).has_value());
  EXPECT_EQ(error, "--config-file needs a file");

  const std::string big = dir.File("big.conf");
  // One byte over the limit. Filled with '#', the file is a single comment line, so nothing but
  // its size can be the reason for refusing it.
  test::WriteFile(big, std::string(ServerConfigFile::kMaxBytes + 1, '#'));
  EXPECT_FALSE(ServerOptions::Parse({"--config-file", big}, error).has_value());
  EXPECT_EQ(error, big + ": larger than 64 KiB, not a configuration file");

  // --help needs no readable file.
  const auto help = ServerOptions::Parse({"--config-file", dir.File("missing.conf"), "--help"}, error);
  ASSERT_TRUE(help.has_value()) << error;
  EXPECT_EQ(help->mode, ServerOptions::Mode::Help);
}

TEST(ServerConfigFileTest, TheProgramListensWhereTheFileSays) {
  test::TempDir dir;
  const std::string conf = dir.File("server.conf");
  // The port stands on the third line and is one above the highest allowed, hence ":3:" in the
  // expected message.
  test::WriteFile(conf, "db = " + dir.File("events.db") + "\nbind = 127.0.0.1\nport = 65536\n");
  std::string out;
  std::string err;
  EXPECT_EQ(test::ServerProcess::RunToEnd({"--config-file", conf}, out, err), 2);
  EXPECT_EQ(err, "quorvel-server: " + conf + ":3: --port needs a number from 0 to 65535\nTry 'quorvel-server --help'.\n");

  // The bad port line is gone now; ServerProcess passes --port 0 itself.
  test::WriteFile(conf, "db = " + dir.File("events.db") + "\nbind = 127.0.0.1\n");
  test::ServerProcess server({"--config-file", conf}, dir.File("server.log"));
  // Stops the test here with the server's log if it never reported a port, since the checks below
  // need a running server.
  ASSERT_NE(server.port(), 0) << server.Log();
  server.Signal(SIGTERM);
  // Wait gives nullopt for a process killed by a signal, so comparing with 0 demands that the
  // server handles SIGTERM and exits by itself.
  EXPECT_EQ(server.Wait(std::chrono::seconds(10)), 0);
  // The database path was given in the file alone, so its existence shows the setting was used.
  EXPECT_TRUE(std::filesystem::exists(dir.File("events.db")));
}

}  // namespace
}  // namespace quorvel
