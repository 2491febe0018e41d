#include <gtest/gtest.h>

#include <thread>

#include "board/PuzzleGenerator.h"
#include "daily/DailyBoard.h"
#include "daily/DailyCalendar.h"

namespace quorvel {
namespace {

TEST(DailyCalendarTest, DaysTurnAtMidnightUtcPlusEight) {
  struct Case {
    int64_t unixSeconds;
    int64_t day;
    int weekday;
  };
  // 2027-01-03 15:59:59 UTC is 23:59:59 at UTC+8 on Sunday the 3rd; a second later it is Monday.
  const Case cases[] = {
      {1798991999, 20821, 6},
      {1798992000, 20822, 0},
      {0, 0, 3},
      {-8 * 3600 - 1, -1, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DailyCalendar::DayOf(c.unixSeconds), c.day) << c.unixSeconds;
    EXPECT_EQ(DailyCalendar::Weekday(c.day), c.weekday) << c.unixSeconds;
  }
  EXPECT_EQ(DailyCalendar::SecondsToNextBoard(1798991999), 1);
  EXPECT_EQ(DailyCalendar::SecondsToNextBoard(1798992000), 86400);
  EXPECT_EQ(DailyCalendar::ChallengeNumber(DailyCalendar::kFirstDay), 1);
}

TEST(DailyBoardTest, EveryoneGetsTheSameBoardAndTheNextDayAnother) {
  const auto today = DailyBoard::ForDay(20821);
  ASSERT_TRUE(today);
  // Made on another thread, after other random draws: still the same board.
  std::optional<DailyBoard> elsewhere;
  std::thread([&] {
    (void)PuzzleGenerator::Generate(9, 9, 3, 10, 1234);
    elsewhere = DailyBoard::ForDay(20821);
  }).join();
  ASSERT_TRUE(elsewhere);
  EXPECT_EQ(today->record, elsewhere->record);
  const auto tomorrow = DailyBoard::ForDay(20822);
  ASSERT_TRUE(tomorrow);
  EXPECT_NE(today->record.lines, tomorrow->record.lines);
}

TEST(DailyBoardTest, TheWeekGrowsHarderFromMondayToSundayAndEveryBoardReplays) {
  int previousCells = 0;
  for (int64_t day = 20822; day < 20822 + 7; ++day) {  // Monday to Sunday
    const auto board = DailyBoard::ForDay(day);
    ASSERT_TRUE(board) << day;
    const DailyRhythm& r = DailyBoard::kWeek[static_cast<size_t>(DailyCalendar::Weekday(day))];
    EXPECT_EQ(board->record.puzzleWidth, r.width);
    EXPECT_EQ(board->record.timeLimitInSeconds, r.timeLimitInSeconds);
    const int cells = static_cast<int>(board->record.lines.size()) * board->record.lineLength;
    EXPECT_GT(cells, previousCells) << "weekday " << DailyCalendar::Weekday(day);
    previousCells = cells;
    // A steady player, a line every 6 s, has the time to clear every line.
    EXPECT_LE(static_cast<int>(board->record.lines.size()) * 6, r.timeLimitInSeconds);
    EXPECT_TRUE(PuzzleGenerator::Replay(board->record).board) << day;
  }
}

}  // namespace
}  // namespace quorvel
