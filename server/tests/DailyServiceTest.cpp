// The daily routes on both engines; PostgreSQL is a real server started for this program.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DailyService.h"
#include "DailyStore.h"
#include "daily/DailyCalendar.h"
#include "daily/DailyReplay.h"
#include "daily/DailySignature.h"
#include "support/DailySolver.h"
#include "support/PostgresInstance.h"
#include "support/SharedPostgres.h"
#include "support/TempDir.h"

namespace quorvel {
namespace {

using Json = nlohmann::ordered_json;
using test::PostgresInstance;

PostgresInstance* Postgres() { return test::SharedPostgres::Get(); }

constexpr int64_t kMonday = 20822;
// 12:00 at UTC+8 on that Monday.
constexpr int64_t kNoonMs = (kMonday * 86400 + 4 * 3600) * 1000;


// The parameter names the engine, "sqlite" or "postgres". Each test gets an empty database, a new
// file or a fresh schema, so installs and scores of one test never meet those of another.
class DailyServiceTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    std::string& db = db_;
    std::string error;
    if (GetParam() == "postgres") {
      ASSERT_NE(Postgres(), nullptr) << test::SharedPostgres::why();
      db = Postgres()->UriForFreshSchema(error);
      ASSERT_FALSE(db.empty()) << error;
    } else {
      db = dir_.File("daily.db");
    }
    store_ = DailyStore::Open(db, error);
    ASSERT_NE(store_, nullptr) << error;
    // The clock is a lambda over nowMs_, so a test moves the server's time by changing that
    // member.
    service_ = std::make_unique<DailyService>(*store_, "server key for tests", [this] { return nowMs_; });
    board_ = *DailyBoard::ForDay(kMonday);
  }

  // The body is dumped once and that same text is both signed and sent, since the signature covers
  // its exact bytes. An empty secret sends no signature, as registering needs.
  DailyReply Post(const std::string& path, const Json& body, const std::string& secret) {
    const std::string text = body.dump();
    return service_->Handle(DailyCall{"POST", path, {}, text, secret.empty() ? "" : DailySignature::Sign(secret, text)});
  }

  std::string Register(const std::string& id) {
    const DailyReply r = Post("/v1/daily/register", Json{{"installId", id}}, "");
    EXPECT_EQ(r.status, 200) << r.body;
    // A failed registration gives an empty secret, and Post then sends later calls unsigned.
    return Json::parse(r.body).value("secret", "");
  }

  DailyReply Submit(const std::string& id, const std::string& secret, const DailyAttempt& a, std::optional<int> claim = {}) {
    // Without a claim, the score is the one a replay on the attempt's own day gives, so the call
    // is honest. Passing a claim states another score for the same moves.
    const int score = claim ? *claim : DailyReplay::Replay(*DailyBoard::ForDay(a.day), a).score;
    return Post("/v1/daily/submit", Json{{"installId", id}, {"score", score}, {"attempt", Json::parse(a.ToText())}},
                secret);
  }

  Json Board(const std::string& id, int64_t day = kMonday) {
    const DailyReply r = service_->Handle(DailyCall{"GET", "/v1/daily/board", {{"day", std::to_string(day)}, {"installId", id}}, "", ""});
    EXPECT_EQ(r.status, 200) << r.body;
    return Json::parse(r.body);
  }

  test::TempDir dir_;
  std::string db_;
  std::unique_ptr<DailyStore> store_;
  std::unique_ptr<DailyService> service_;
  DailyBoard board_;
  int64_t nowMs_ = kNoonMs;
};

TEST_P(DailyServiceTest, TheServerKeyIsMadeOnceAndSharedByEveryoneOnTheDatabase) {
  const auto first = store_->ServerKey();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size(), 64u);
  EXPECT_EQ(store_->ServerKey(), first);
  std::string error;
  // Opened by the same path or URI while the first store is still open, so the key must come from
  // the database and not from one store's memory.
  const auto another = DailyStore::Open(db_, error);
  ASSERT_NE(another, nullptr) << error;
  EXPECT_EQ(another->ServerKey(), first) << "a second server on the same database";
}

TEST_P(DailyServiceTest, AnInstallGetsItsSecretOnceAndOnlyItsSecretSignsForIt) {
  const std::string a = Register("install-aaaa"), b = Register("install-bbbb");
  EXPECT_EQ(a.size(), 64u);
  EXPECT_NE(a, b);
  // 409 for an id that already has its secret, 400 for an id that is malformed.
  EXPECT_EQ(Post("/v1/daily/register", Json{{"installId", "install-aaaa"}}, "").status, 409);
  EXPECT_EQ(Post("/v1/daily/register", Json{{"installId", "bad id!"}}, "").status, 400);

  const DailyAttempt attempt = test::SolveInOrder(board_, 3000, 3000);
  EXPECT_EQ(Submit("install-aaaa", b, attempt).status, 403) << "another install's secret";
  EXPECT_EQ(Submit("install-cccc", a, attempt).status, 403) << "an install that never registered";
  DailyCall unsigned_{"POST", "/v1/daily/submit", {}, Json{{"installId", "install-aaaa"}}.dump(), ""};
  EXPECT_EQ(service_->Handle(unsigned_).status, 401);
  // A body changed after signing.
  const std::string text = Json{{"installId", "install-aaaa"}, {"score", 1}, {"attempt", Json::parse(attempt.ToText())}}.dump();
  // Signed with the right secret over a text one space longer than the body sent, so only the
  // mismatch of the bytes can cause the 403.
  DailyCall forged{"POST", "/v1/daily/submit", {}, text, DailySignature::Sign(a, text + " ")};
  EXPECT_EQ(service_->Handle(forged).status, 403);
  // The refusals above did not use up the install's scored attempt: the same moves are still
  // accepted.
  EXPECT_EQ(Submit("install-aaaa", a, attempt).status, 200);
}

TEST_P(DailyServiceTest, OnlyTheRecomputedScoreIsKeptAndForgeriesAreRefusedAndCounted) {
  const std::string honest = Register("install-honest"), cheat = Register("install-cheat");
  const DailyAttempt attempt = test::SolveInOrder(board_, 3000, 3000);
  const DailyResult truth = DailyReplay::Replay(board_, attempt);
  const DailyReply ok = Submit("install-honest", honest, attempt);
  ASSERT_EQ(ok.status, 200) << ok.body;
  EXPECT_EQ(Json::parse(ok.body)["score"], truth.score);

  struct Case {
    const char* name;
    DailyReply reply;
    int status;
    const char* reason;
  };
  DailyAttempt tooFast = attempt;
  // The second clear comes 10 ms after the first instead of 3000 ms.
  tooFast.clears[1].atMs = tooFast.clears[0].atMs + 10;
  DailyAttempt yesterday = attempt;
  yesterday.day = kMonday - 1;
  const Case cases[] = {
      {"doctored score", Submit("install-cheat", cheat, attempt, truth.score * 10), 422, "claimed score"},
      {"impossible moves", Submit("install-cheat", cheat, tooFast), 422, "faster than any hand"},
      {"a past day", Submit("install-cheat", cheat, yesterday), 409, "not open"},
      {"second scored attempt", Submit("install-honest", honest, attempt), 409, "already submitted"},
  };
  // The requests were already sent, in the order listed, while the array was being built; this
  // loop only looks at the replies. The last case relies on the accepted submission made before
  // the array.
  for (const Case& c : cases) {
    EXPECT_EQ(c.reply.status, c.status) << c.name << ": " << c.reply.body;
    EXPECT_NE(c.reply.body.find(c.reason), std::string::npos) << c.name << ": " << c.reply.body;
  }
  const Json standing = Board("install-cheat");
  ASSERT_EQ(standing["top"].size(), 1u);
  EXPECT_EQ(standing["top"][0]["score"], truth.score);
  EXPECT_TRUE(standing["you"].is_null());
  const auto report = store_->Report();
  ASSERT_TRUE(report);
  ASSERT_EQ(report->size(), 1u);
  EXPECT_EQ((*report)[0].scored, 1);
  // All four refusals count here, the claim for the past day and the repeated attempt included,
  // and the past day gets no row of its own.
  EXPECT_EQ((*report)[0].refused, 4);
}

TEST_P(DailyServiceTest, YesterdaysBoardTakesScoresOnlyJustAfterMidnight) {
  const std::string s = Register("install-late");
  DailyAttempt late = test::SolveInOrder(*DailyBoard::ForDay(kMonday - 1), 3000, 3000);
  // Midnight at UTC+8 is 16:00 UTC of the day before, hence the 8 hours taken off.
  nowMs_ = (kMonday * 86400 - 8 * 3600) * 1000 + 5 * 60 * 1000;  // Monday 00:05 at UTC+8
  EXPECT_EQ(Submit("install-late", s, late).status, 200);
  // A second install is needed: the first has spent its scored attempt, and its 409 would say
  // nothing about the time.
  const std::string t = Register("install-later");
  nowMs_ += 10 * 60 * 1000;  // 00:15
  EXPECT_EQ(Submit("install-later", t, late).status, 409);
}

TEST_P(DailyServiceTest, TheBoardRanksTiesAlikeEarlierFirstAndGivesTheCallersPlace) {
  struct Player {
    const char* id;
    int64_t stepMs;
    const char* name;
  };
  // Two equal steady players, one faster, one slower.
  const Player players[] = {{"install-p1", 4000, "Ada"}, {"install-p2", 4000, "Bea"}, {"install-p3", 1500, "Cy"},
                            {"install-p4", 7000, "Dee"}};
  for (const Player& p : players) {
    const std::string secret = Register(p.id);
    const DailyReply profile = Post("/v1/daily/profile",
                                    Json{{"installId", p.id}, {"nickname", p.name}, {"picture", 3}, {"colours", "1,2,3"}}, secret);
    // "Cy" has two characters and is refused with 400, while three are enough. The refusal does
    // not stop that player's score, which therefore stands on the board without a nickname.
    EXPECT_EQ(profile.status, std::string(p.name).size() < 3 ? 400 : 200) << profile.body;
    ASSERT_EQ(Submit(p.id, secret, test::SolveInOrder(board_, p.stepMs, p.stepMs)).status, 200);
    // Sets the submissions one second apart, which puts Ada before Bea although their scores are
    // equal.
    nowMs_ += 1000;
  }
  const Json b = Board("install-p4");
  ASSERT_EQ(b["top"].size(), 4u);
  EXPECT_EQ(b["players"], 4);
  // Equal scores share a rank and the next rank skips: the step of 1500 ms comes first, the two of
  // 4000 ms are both 2, and 7000 ms is 4, not 3.
  const std::vector<std::pair<int, std::string>> expected = {{1, ""}, {2, "Ada"}, {2, "Bea"}, {4, "Dee"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(b["top"][i]["rank"], expected[i].first) << i;
    EXPECT_EQ(b["top"][i]["nickname"], expected[i].second) << i;
  }
  EXPECT_EQ(b["you"]["rank"], 4);
  EXPECT_EQ(b["you"]["nickname"], "Dee");
  EXPECT_EQ(b["top"][1]["picture"], 3);
  EXPECT_EQ(b["top"][1]["colours"], "1,2,3");
}

INSTANTIATE_TEST_SUITE_P(Engines, DailyServiceTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace quorvel
