/*
 * Replays recorded attempts against a real daily board and checks the verdict and the score.
 * SolveInOrder produces a valid attempt from the time of the first clear and the gap between
 * clears; the tests then vary the pace, cut the attempt short or spoil one detail. The last test
 * takes an attempt to text and back without a board.
 */
#include <gtest/gtest.h>

#include <functional>

#include "daily/DailyReplay.h"
#include "board/ScoreRules.h"
#include "support/DailySolver.h"

namespace quorvel {
namespace {

// Each test gets its own copy of the same Monday board. If the board cannot be made, the fatal
// assertion in SetUp keeps the test body from running on an empty one.
class DailyReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto b = DailyBoard::ForDay(20822);  // a Monday
    ASSERT_TRUE(b);
    board = *b;
  }
  DailyBoard board;
};

TEST_F(DailyReplayTest, ASteadyPlayerIsScoredLineByLineWithTheTimeBonus) {
  const DailyAttempt steady = test::SolveInOrder(board, 6000, 6000);
  const DailyResult r = DailyReplay::Replay(board, steady);
  ASSERT_TRUE(r.accepted) << r.reason;
  const int lines = static_cast<int>(board.record.lines.size());
  EXPECT_TRUE(r.solved);
  EXPECT_EQ(r.maxCombo, 0);
  EXPECT_EQ(r.linesCleared, lines);
  // The first clear falls at 6 s and the others follow 6 s apart, so the last one lands at lines *
  // 6000 ms.
  EXPECT_EQ(r.finishMs, int64_t{lines} * 6000);
  const int seconds = board.record.timeLimitInSeconds - lines * 6;
  EXPECT_EQ(r.timeBonus, seconds * 15);
  // Without combos a cell is worth 100 points, and each second left adds 15. For example, 10 lines
  // of 4 cells under a 90 s limit give 4000 points plus 30 * 15 = 450, together 4450.
  EXPECT_EQ(r.score, lines * board.record.lineLength * 100 + seconds * 15);
  EXPECT_GE(r.stars, 1);
}

TEST_F(DailyReplayTest, ClearsInsideTheComboWindowChainAndAFastPlayerEarnsThreeStars) {
  const DailyResult fast = DailyReplay::Replay(board, test::SolveInOrder(board, 1500, 1500));
  ASSERT_TRUE(fast.accepted) << fast.reason;
  const int lines = static_cast<int>(board.record.lines.size());
  // The first clear has combo 0, so a chain through n lines ends at n - 1.
  EXPECT_EQ(fast.maxCombo, lines - 1);
  int expected = 0;
  for (int combo = 0; combo < lines; ++combo) expected += ScoreRules::LineScore(combo, board.record.lineLength);
  EXPECT_EQ(fast.score - fast.timeBonus, expected);
  EXPECT_EQ(fast.stars, 3);
  // Exactly the window apart is too late to chain.
  const DailyResult slow = DailyReplay::Replay(board, test::SolveInOrder(board, 2000, 2000));
  EXPECT_EQ(slow.maxCombo, 0);
}

TEST_F(DailyReplayTest, AnUnfinishedAttemptScoresItsLinesWithoutBonusOrStars) {
  DailyAttempt part = test::SolveInOrder(board, 6000, 6000);
  // Keeps the first three clears. The board must have more than three lines, or the attempt would
  // count as solved or be padded with default clears.
  part.clears.resize(3);
  const DailyResult r = DailyReplay::Replay(board, part);
  ASSERT_TRUE(r.accepted) << r.reason;
  EXPECT_FALSE(r.solved);
  EXPECT_EQ(r.timeBonus, 0);
  EXPECT_EQ(r.score, 3 * board.record.lineLength * 100);
  EXPECT_EQ(r.stars, 0);
}

TEST_F(DailyReplayTest, ImpossibleAttemptsAreRefusedWithTheirReason) {
  // Each case spoils one detail of a valid attempt; reason is a fragment that the refusal text
  // must contain.
  struct Case {
    const char* name;
    std::function<void(DailyAttempt&)> doctor;
    const char* reason;
  };
  const Case cases[] = {
      {"time backwards", [](DailyAttempt& a) { a.clears[2].atMs = a.clears[1].atMs - 1; }, "goes backwards"},
      {"too fast", [](DailyAttempt& a) { a.clears[2].atMs = a.clears[1].atMs + 50; }, "faster than any hand"},
      {"after the time", [&](DailyAttempt& a) { a.clears.back().atMs = board.record.timeLimitInSeconds * 1000LL + 1; },
       "after the time ran out"},
      {"part of a line", [](DailyAttempt& a) {
         // The conditional picks the coordinate along which the line runs and shortens it in
         // place: a line from (0, 0) to (3, 0) now ends at (2, 0), still straight but one cell
         // short.
         DailyClear& c = a.clears[0];
         (c.to.x != c.from.x ? c.to.x : c.to.y) -= 1;
       },
       "not a gradient"},
      {"not on the board", [](DailyAttempt& a) { a.clears[0].to = IntPos{40, 0}; }, "not on the board"},
      {"not straight", [](DailyAttempt& a) { a.clears[0].to = IntPos{a.clears[0].from.x + 1, a.clears[0].from.y + 1}; },
       "not a straight line"},
      {"another day", [](DailyAttempt& a) { a.day += 1; }, "another day"},
      {"after solved", [](DailyAttempt& a) { a.clears.push_back(DailyClear{a.clears[0].from, a.clears[0].to, a.clears.back().atMs + 500}); },
       "already solved"},
  };
  for (const Case& c : cases) {
    // A fresh attempt for each case keeps the changes from piling up.
    DailyAttempt a = test::SolveInOrder(board, 6000, 6000);
    c.doctor(a);
    const DailyResult r = DailyReplay::Replay(board, a);
    EXPECT_FALSE(r.accepted) << c.name;
    EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.name << ": " << r.reason;
  }
}

TEST(DailyAttemptTest, TheTextRoundTripsAndMalformedTextsSayWhatIsWrong) {
  DailyAttempt a;
  a.day = 20822;
  a.hintsUsed = 2;
  a.clears = {DailyClear{{0, 0}, {3, 0}, 1500}, DailyClear{{5, 1}, {5, 4}, 3100}};
  const auto back = DailyAttempt::Parse(a.ToText());
  ASSERT_TRUE(std::holds_alternative<DailyAttempt>(back));
  EXPECT_EQ(std::get<DailyAttempt>(back), a);

  // The reason names the field at fault. The last two times fail for different causes: 1.5 is not
  // a whole number, and 18446744073709551615 is 2^64 - 1, beyond a signed 64-bit integer.
  const struct {
    const char* text;
    const char* reason;
  } bad[] = {
      {"[]", "not a JSON object"},
      {R"({"day":"20822","hintsUsed":0,"clears":[]})", "day"},
      {R"({"day":20822,"hintsUsed":-1,"clears":[]})", "hintsUsed"},
      {R"({"day":20822,"hintsUsed":0,"clears":{}})", "clears must be a list"},
      {R"({"day":20822,"hintsUsed":0,"clears":[{"from":[0],"to":[1,0],"atMs":5}]})", "[x, y]"},
      {R"({"day":20822,"hintsUsed":0,"clears":[{"from":[0,0],"to":[1,0],"atMs":1.5}]})", "time"},
      {R"({"day":20822,"hintsUsed":0,"clears":[{"from":[0,0],"to":[1,0],"atMs":18446744073709551615}]})", "time"},
  };
  for (const auto& b : bad) {
    const auto r = DailyAttempt::Parse(b.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(r)) << b.text;
    EXPECT_NE(std::get<std::string>(r).find(b.reason), std::string::npos) << b.text << ": " << std::get<std::string>(r);
  }
}

}  // namespace
}  // namespace quorvel
