/*
 * Checks which links may be opened and that an allowed link reaches the opener program unchanged.
 * The second test replaces the static opener with a script that writes its arguments to a file,
 * and puts the old one back at the end. Open does not wait for the script, so the test polls for
 * that file.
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

TEST(LinkOpener, OnlyWebMailAndStoreLinks) {
  for (const char* ok : {"https://example.org/a?b=c", "http://x", "mailto:a@b.c?subject=x%20y", "market://details?id=a.b"})
    EXPECT_TRUE(LinkOpener::IsAllowed(ok)) << ok;
  // A scheme alone is not a link, a leading dash could be read as an option, and white space or an
  // upper case scheme is refused.
  for (const char* bad : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "--help", "-x https://a",
                          "https://a b", "https://a\nb", "HTTPS://upper", "/usr/bin/xterm"})
    EXPECT_FALSE(LinkOpener::IsAllowed(bad)) << bad;
}

// The opener gets the link as one argument; shell syntax in it stays text.
TEST(LinkOpener, TheLinkIsOneArgumentNeverShellText) {
  std::string pattern = (fs::temp_directory_path() / "quorvel-open-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const fs::path script = dir / "fake-opener";
  // Writes the number of arguments and then the first one, each on its own line.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/args\"\n";
  fs::permissions(script, fs::perms::owner_all);
  const std::string saved = LinkOpener::opener;
  LinkOpener::opener = script.string();
  // ${IFS} stands in for a space, which IsAllowed would refuse. A shell that expanded this text
  // would create the file "pwned".
  const std::string url = "https://example.org/?q=$(touch${IFS}" + (dir / "pwned").string() + ");x=`id`&y='1'";
  EXPECT_TRUE(LinkOpener::Open(url));
  const fs::path args = dir / "args";
  for (int i = 0; i < 400 && !fs::exists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The shell creates args before printf fills it, so the file can exist while still empty.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream in(args);
  std::string count, first;
  std::getline(in, count);
  std::getline(in, first);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(first, url);
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  EXPECT_FALSE(LinkOpener::Open("file:///etc/passwd"));
  // A program that cannot be started must show in the result of Open.
  LinkOpener::opener = dir / "missing-opener";
  EXPECT_FALSE(LinkOpener::Open("https://example.org"));
  LinkOpener::opener = saved;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace quorvel
