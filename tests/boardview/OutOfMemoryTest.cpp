// Running out of memory half-way through building views must leave them whole: the
// operation fails (or shows less), and everything after it works on sound state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "BoardViewFixture.h"
#include "boardview/HintCellsStrip.h"
#include "platform/Image.h"
#include "platform/base/Log.h"
#include "platform/Node.h"

namespace {
// Allocations left before the next one fails; negative = never fail.
thread_local long allocationsUntilFailure = -1;
}  // namespace

void* operator new(std::size_t size) {
  if (allocationsUntilFailure == 0) {
    allocationsUntilFailure = -1;
    throw std::bad_alloc();
  }
  if (allocationsUntilFailure > 0) --allocationsUntilFailure;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace quorvel::testing {
namespace {

TEST_F(BoardViewTest, AnAllocationFailingWhileTheHintStripGrowsLeavesItWhole) {
  Node& parent = view().hintCells().gamingViewHintCellsObj();
  LogCapture quiet;
  // Fail each allocation of a growth from 6 to 20 cells in turn, on a fresh strip each time.
  bool grew = false;
  for (long failAt = 0; failAt < 5000 && !grew; ++failAt) {
    SCOPED_TRACE(failAt);
    HintCellsStrip strip(parent);
    allocationsUntilFailure = failAt;
    strip.initializeGameViewHintCells(20);
    grew = allocationsUntilFailure != -1;  // no allocation failed: the last case
    allocationsUntilFailure = -1;
    // Whatever was made is usable, cell by cell its own, and a later build completes it.
    strip.initializeGameViewHintCells(24);
    ASSERT_GE(strip.cellCount(), 24);
    for (int i = 0; i < strip.cellCount(); ++i) {
      const auto shade = static_cast<uint8_t>(i + 1);
      strip.SetHintCellFillColor(i, PackedColor{shade, 2, 3, 255});
      Node& fill = strip.gamingViewHintCellFillsObj(i);
      EXPECT_TRUE(fill.activeSelf()) << i;
      ASSERT_NE(fill.image(), nullptr);
      EXPECT_EQ(fill.image()->color, Color::Bytes(shade, 2, 3, 255)) << "cell " << i << " coloured another's fill";
      EXPECT_EQ(fill.parent(), &strip.hintCell(i)) << i;
    }
  }
  EXPECT_TRUE(grew);
}

}  // namespace
}  // namespace quorvel::testing
