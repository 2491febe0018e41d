/*
 * Exercises what the daily challenge keeps on disk and what it reads from the server. The state
 * and the secret are saved to a temporary folder and loaded back, then overwritten with bad text
 * to see them refused. The leaderboard parser returns either a complete view or an error string,
 * with nothing in between.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "daily/DailyLocalState.h"
#include "daily/DailyStanding.h"
#include "platform/base/Log.h"
#include "support/TempFolder.h"

namespace quorvel {
namespace {

TEST(DailyLocalStateTest, KeepsTheScoredAttemptUntilItsDayEndsAndSurvivesARestart) {
  support::TempFolder dir;
  const std::string folder = dir.path.string();
  // An empty folder loads as a fresh state, in which -1 means that no day has been scored.
  EXPECT_EQ(DailyLocalState::Load(folder).scoredDay, -1);
  DailyLocalState s;
  s.scoredDay = 20822;
  s.scoredScore = 4300;
  s.pendingAttempt = R"({"day":20822,"hintsUsed":0,"clears":[]})";
  s.nickname = "Grüne Welle";
  ASSERT_TRUE(s.Save(folder));
  const DailyLocalState back = DailyLocalState::Load(folder);
  EXPECT_EQ(back.scoredScore, 4300);
  EXPECT_EQ(back.nickname, "Grüne Welle");
  // An attempt is offered while its scored day is still the current one and it has not been marked
  // as submitted.
  EXPECT_TRUE(back.ShouldSubmit(20822));
  EXPECT_FALSE(back.ShouldSubmit(20823)) << "a day that has ended is not offered";
  DailyLocalState sent = back;
  sent.submitted = true;
  EXPECT_FALSE(sent.ShouldSubmit(20822));
}

TEST(DailyLocalStateTest, ACorruptFileStartsAfreshWithALogLine) {
  support::TempFolder dir;
  const std::string folder = dir.path.string();
  for (const char* text : {"{not json", R"({"scoredDay":"yesterday"})", "[]"}) {
    std::ofstream(folder + DailyLocalState::kFileName) << text;
    // A new capture for each text keeps the count at one per load; a shared one would add up over
    // the loop.
    LogCapture log;
    EXPECT_EQ(DailyLocalState::Load(folder).scoredDay, -1) << text;
    EXPECT_EQ(log.Count("[DailyLocalState][Load]"), 1) << text;
  }
}

TEST(DailyLocalStateTest, TheSecretIsOwnerOnlyAndAMalformedOneIsNotUsed) {
  support::TempFolder dir;
  const std::string folder = dir.path.string();
  EXPECT_FALSE(DailyLocalState::LoadSecret(folder));
  const std::string secret(64, 'a');
  ASSERT_TRUE(DailyLocalState::SaveSecret(folder, secret));
  struct stat st {};
  ASSERT_EQ(::stat((folder + DailyLocalState::kSecretFileName).c_str(), &st), 0);
  // The mask drops the file type bits from st_mode and leaves the permissions: 0600 is read and
  // write for the owner and nothing for group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(DailyLocalState::LoadSecret(folder), secret);
  std::ofstream(folder + DailyLocalState::kSecretFileName) << "short";
  EXPECT_FALSE(DailyLocalState::LoadSecret(folder));
}

TEST(DailyStandingViewTest, ReadsTheServersLeaderboardAndRefusesAnythingElseWhole) {
  // The two adjacent literals join into one JSON text. Both entries have 5800 points and share
  // rank 1 although their hints differ, and the null "you" must come back as an empty optional.
  const auto ok = DailyStandingView::Parse(
      R"({"day":20822,"players":2,"top":[{"rank":1,"nickname":"Ada","picture":3,"colours":"1,2","score":5800,"hints":0},)"
      R"({"rank":1,"nickname":"","picture":0,"colours":"","score":5800,"hints":2}],"you":null})");
  ASSERT_TRUE(std::holds_alternative<DailyStandingView>(ok)) << std::get<std::string>(ok);
  const auto& v = std::get<DailyStandingView>(ok);
  EXPECT_EQ(v.top.size(), 2u);
  EXPECT_EQ(v.top[1].hints, 2);
  EXPECT_FALSE(v.you);
  // One bad part refuses the whole answer: a missing player count, a rank of 0, a numeric nickname
  // or an incomplete "you" entry.
  for (const char* bad : {
           "", "[]", R"({"day":20822,"top":[]})",
           R"({"day":20822,"players":1,"top":[{"rank":0,"nickname":"A","picture":0,"colours":"","score":1,"hints":0}]})",
           R"({"day":20822,"players":1,"top":[{"rank":1,"nickname":7,"picture":0,"colours":"","score":1,"hints":0}]})",
           R"({"day":20822,"players":1,"top":[],"you":{"rank":1}})",
       })
    EXPECT_TRUE(std::holds_alternative<std::string>(DailyStandingView::Parse(bad))) << bad;
}

}  // namespace
}  // namespace quorvel
