// The select and judge path runs every frame: it must not allocate. Counts every
// operator new of this program while a window is open.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "board/GameCanvasManager.h"
#include "board/ThreadSafeRandom.h"
#include "support/BoardDoubles.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
}  // namespace

// The replacement pair is malloc/free on purpose; GCC cannot see that both halves are ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The nothrow pair too (std::stable_sort's buffer): otherwise the library's would pair
// with our free, which AddressSanitizer rightly calls a mismatch.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace quorvel {
namespace {

TEST(NoAllocationTest, SelectingJudgingClearingAndHintingAllocateNothing) {
  support::HeadlessBoard headless;
  GameCanvasManager& board = headless.manager;
  ThreadSafeRandom::Seed(3);
  board.CreateNewGame(10, 15, 3, 55);
  const int h = board.currentViewVerticalCellCount();
  auto pixel = [&](IntPos p) { return Vec2{p.x * 100.0f + 50, (h - 1 - p.y) * 100.0f + 50}; };
  auto frame = [&](bool pressed, bool down, bool released, IntPos p) {
    headless.input.pressed = pressed;
    headless.input.down = down;
    headless.input.released = released;
    headless.input.at = pixel(p);
    board.Update();
  };
  // The last inserted line is whole: find its ends before counting.
  const int last = static_cast<int>(board.isColorIndexCleared().size()) - 1;
  ASSERT_GE(last, 0);
  IntPos first = invalidIntPos, end = invalidIntPos;
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < h; ++y)
      if (board.colorCellObj().at(x, y).cellInfo.innerIndex == last) {
        if (first == invalidIntPos) first = IntPos{x, y};
        end = IntPos{x, y};
      }

  g_allocations = 0;
  g_counting = true;
  frame(true, true, false, IntPos{0, 0});  // a wrong drag
  for (int y = 0; y < h; ++y) frame(false, true, false, IntPos{0, y});
  frame(false, true, true, IntPos{0, 2});
  frame(true, true, false, first);  // the correct line
  frame(false, true, false, end);
  frame(false, true, true, end);
  const bool hinted = board.findHintCellsToShow();
  g_counting = false;

  EXPECT_TRUE(board.isColorIndexCleared()[static_cast<size_t>(last)]);
  EXPECT_TRUE(hinted);
  EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
}  // namespace quorvel
