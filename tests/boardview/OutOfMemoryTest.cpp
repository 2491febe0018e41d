// Running out of memory half-way through building views must leave them whole: the
// operation fails (or shows less), and everything after it works on sound state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "BoardViewFixture.h"
#include "boardview/HintCellsStrip.h"
#include "platform/Log.h"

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
  HintCellsStrip& strip = view().hintCells();
  LogCapture quiet;
  // Fail each allocation in turn, from the first, until the growth gets through.
  for (long failAt = 0; failAt < 400; ++failAt) {
    SCOPED_TRACE(failAt);
    allocationsUntilFailure = failAt;
    strip.initializeGameViewHintCells(12 + static_cast<int>(failAt % 7));
    const bool failed = allocationsUntilFailure == -1;
    allocationsUntilFailure = -1;
    // Whatever was made is usable, and a later build completes it.
    strip.initializeGameViewHintCells(30);
    ASSERT_GE(strip.cellCount(), 30);
    for (int i = 0; i < strip.cellCount(); ++i) {
      EXPECT_EQ(strip.hintCell(i).activeSelf(), i < 30) << i;
      strip.SetHintCellFillColor(i, PackedColor{1, 2, 3, 255});
      EXPECT_TRUE(strip.gamingViewHintCellFillsObj(i).activeSelf()) << i;
    }
    strip.initializeGameViewHintCells(3);
    if (!failed) break;
  }
}

}  // namespace
}  // namespace quorvel::testing
