/*
 * Checks that a window's placement survives being written to a folder and read back, and that it
 * is fitted to the screens present. Load gives no value for a missing or unusable file, so a
 * caller can tell that from a real placement. Fit works only on the values passed in, so its cases
 * need no display.
 */
#include "platform/sdl/WindowMemory.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"

namespace quorvel {
namespace {

TEST(WindowMemory, TheSavedWindowComesBackAndABrokenFileIsIgnored) {
  support::TempFolder dir;
  EXPECT_FALSE(WindowMemory::Load(dir.path).has_value());
  const WindowPlacement p{120, 80, 1280, 720, true};
  ASSERT_TRUE(WindowMemory::Save(dir.path, p));
  EXPECT_EQ(WindowMemory::Load(dir.path), p);
  // Two of these are well-formed JSON with all four numbers' keys present: one is refused for its
  // 10 x 10 size, the other for a width that is text.
  for (const char* bad : {"", "[]", "{\"x\":1}", "{\"x\":0,\"y\":0,\"width\":10,\"height\":10}",
                          "{\"x\":0,\"y\":0,\"width\":\"wide\",\"height\":700}"}) {
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(dir.path / WindowMemory::kFileName, std::ios::trunc) << bad;
    EXPECT_FALSE(WindowMemory::Load(dir.path).has_value()) << bad;
  }
}

TEST(WindowMemory, AWindowThatNoLongerFitsFallsBackToOneThatDoes) {
  const std::vector<Rect> one{{0, 0, 1920, 1080}};
  const std::vector<Rect> two{{0, 0, 1280, 1024}, {1280, 0, 2560, 1440}};
  // A centred window gets half the spare room on each side: (1920 - 1280) / 2 = 320. One that is
  // too large shrinks first: 90 % of 2560 x 1440 is 2304 x 1296, placed at 1280 + (2560 - 2304) /
  // 2 = 1408 and (1440 - 1296) / 2 = 72.
  const struct {
    const char* name;
    WindowPlacement saved;
    std::vector<Rect> screens;
    WindowPlacement expected;
  } cases[] = {
      {"fits", {100, 50, 1280, 720, false}, one, {100, 50, 1280, 720, false}},
      {"on the second screen", {1500, 100, 1920, 1080, true}, two, {1500, 100, 1920, 1080, true}},
      {"screen gone: centred", {3000, 200, 1280, 720, false}, one, {320, 180, 1280, 720, false}},
      {"too large: 90 % of the largest", {0, 0, 3840, 2160, false}, one, {96, 54, 1728, 972, false}},
      {"too large for both", {0, 0, 5120, 2880, false}, two, {1408, 72, 2304, 1296, false}},
      {"no screens known", {5, 5, 800, 600, false}, {}, {5, 5, 800, 600, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowPlacement got = WindowMemory::Fit(c.saved, c.screens);
    EXPECT_EQ(got, c.expected) << got.x << "," << got.y << " " << got.width << "x" << got.height;
  }
}

}  // namespace
}  // namespace quorvel
