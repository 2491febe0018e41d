/*
 * Checks which links may be opened and how the outcome of the external opener program is reported.
 * Small shell scripts stand in for the real programs through the static settings
 * LinkOpener::opener and handlerQuery, which each test saves and puts back. Open() returns at once
 * with a shared state, and Settle() polls it until the program has finished.
 */
#include "platform/LinkOpener.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Waits (at most 5 s) for the opener's verdict.
LinkOpening::State Settle(const std::shared_ptr<const LinkOpening>& opening) {
  // 1000 waits of 5 ms make the 5 s. After that the state is still Pending, so the caller's
  // comparison fails instead of the test hanging.
  for (int i = 0; i < 1000 && opening->state() == LinkOpening::State::Pending; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return opening->state();
}

TEST(LinkOpener, OnlyWebMailAndStoreLinks) {
  for (const char* ok : {"https://example.org/a?b=c", "http://x", "mailto:a@b.c?subject=x%20y", "market://details?id=a.b"})
    EXPECT_TRUE(LinkOpener::IsAllowed(ok)) << ok;
  // Refused are a scheme with nothing after it, other schemes, text a program could read as an
  // option, spaces and line breaks, a scheme in capitals, and a plain path.
  for (const char* bad : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "--help", "-x https://a",
                          "https://a b", "https://a\nb", "HTTPS://upper", "/usr/bin/xterm"})
    EXPECT_FALSE(LinkOpener::IsAllowed(bad)) << bad;
}

// The opener gets the link as one argument; shell syntax in it stays text.
TEST(LinkOpener, TheLinkIsOneArgumentNeverShellText) {
  std::string pattern = (fs::temp_directory_path() / "quorvel-open-XXXXXX").string();
  // mkdtemp writes the chosen name over the X characters, so it needs a writable string, and the
  // path is taken from it afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const fs::path script = dir / "fake-opener";
  // The script writes the number of arguments and the first of them to a file beside itself. The
  // temporary stream closes at the end of this statement, so the script is complete before it is
  // started.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/args\"\n";
  fs::permissions(script, fs::perms::owner_all);
  const std::string saved = LinkOpener::opener;
  LinkOpener::opener = script.string();
  // A shell that evaluated this link would create the file "pwned". ${IFS} stands where a space
  // would be, since links with spaces are refused before they reach the opener.
  const std::string url = "https://example.org/?q=$(touch${IFS}" + (dir / "pwned").string() + ");x=`id`&y='1'";
  // Opened is reported after the script has exited, so its output can be read right away.
  EXPECT_EQ(Settle(LinkOpener::Open(url)), LinkOpening::State::Opened);
  std::ifstream in(dir / "args");
  std::string count, first;
  std::getline(in, count);
  std::getline(in, first);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(first, url);
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  LinkOpener::opener = saved;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// Only a clean exit of the opener is an opened link: xdg-open exits 3 or 4 when no
// program handles the link. A store link goes to the opener only where a store app
// is registered for it.
TEST(LinkOpener, TheOpenersExitDecides) {
  std::string pattern = (fs::temp_directory_path() / "quorvel-open-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  auto script = [&dir](const std::string& name, const std::string& body) {
    const fs::path p = dir / name;
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(p, fs::perms::owner_all);
    return p.string();
  };
  const std::string log = (dir / "opened").string();
  // The last column is kept apart from the state because a link can reach the opener and still
  // fail, as with exit codes 1 and 4. The scripts log the link first and exit afterwards.
  const struct {
    const char* url;
    std::string opener;
    std::string handlerQuery;
    LinkOpening::State expected;
    bool reachesOpener;
  } cases[] = {
      {"https://example.org/a", script("ok", "echo \"$1\" >> " + log + "; exit 0"), "", LinkOpening::State::Opened, true},
      {"https://example.org/b", script("fails", "echo \"$1\" >> " + log + "; exit 1"), "", LinkOpening::State::Failed, true},
      {"https://example.org/c", script("nohandler", "echo \"$1\" >> " + log + "; exit 4"), "", LinkOpening::State::Failed, true},
      {"https://example.org/d", (dir / "missing").string(), "", LinkOpening::State::Failed, false},
      {"file:///etc/passwd", script("ok2", "echo \"$1\" >> " + log), "", LinkOpening::State::Failed, false},
      {"market://details?id=a", script("ok3", "echo \"$1\" >> " + log), script("none", "exit 0"),
       LinkOpening::State::Failed, false},
      {"market://details?id=b", script("ok4", "echo \"$1\" >> " + log), script("store", "echo store.desktop"),
       LinkOpening::State::Opened, true},
  };
  const std::string savedOpener = LinkOpener::opener, savedQuery = LinkOpener::handlerQuery;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // Clears the previous case's entry, so a link that does not reach the opener leaves no log.
    fs::remove(log);
    LinkOpener::opener = c.opener;
    // Cases without a query get a program that does not exist, which shows that web links do not
    // depend on it. For market links, a query that prints nothing means no store app, and one that
    // prints a name lets the link through.
    LinkOpener::handlerQuery = c.handlerQuery.empty() ? (dir / "no-query").string() : c.handlerQuery;
    EXPECT_EQ(Settle(LinkOpener::Open(c.url)), c.expected);
    std::string line;
    // If the log is missing, the read fails and line stays empty, which differs from every url in
    // the table.
    std::ifstream(log) >> line;
    EXPECT_EQ(line == c.url, c.reachesOpener);
  }
  LinkOpener::opener = savedOpener;
  LinkOpener::handlerQuery = savedQuery;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace quorvel
