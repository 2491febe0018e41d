// The game's daily challenge against the server's daily routes, in one process: the
// game plays and counts, the server replays and decides.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "DailyService.h"
#include "DailyStore.h"
#include "daily/DailyCalendar.h"
#include "daily/DailyChallenge.h"
#include "support/DailySolver.h"
#include "support/TempDir.h"

namespace quorvel {
namespace {

// Days since 1970-01-01. Day 0 was a Thursday and 20822 leaves 4 when divided by 7, which makes
// this a Monday.
constexpr int64_t kMonday = 20822;
constexpr int64_t kNoon = kMonday * 86400 + 4 * 3600;  // 12:00 at UTC+8

// The server's routes without the network between.
class InProcessBackend : public DailyBackend {
 public:
  explicit InProcessBackend(DailyService& service) : service_(service) {}
  bool Online() const override { return online; }
  // Calls done before it returns, so a test can read the outcome on the next line. When offline it
  // hands over an empty Reply and the service never sees the request.
  void Post(const std::string& path, const std::string& body, const std::string& signature, Done done) override {
    if (!online) return done(Reply{});
    const DailyReply r = service_.Handle(DailyCall{"POST", path, {}, body, signature});
    done(Reply{r.status, r.body});
  }
  void Get(const std::string& pathAndQuery, Done done) override {
    if (!online) return done(Reply{});
    // Splits "/v1/daily/board?day=20822&installId=x" into the path and the pairs day and
    // installId. Nothing is percent-decoded, and a '?' is required: without one the whole text
    // would be read as the query too.
    DailyCall call{"GET", pathAndQuery.substr(0, pathAndQuery.find('?')), {}, "", ""};
    std::stringstream query(pathAndQuery.substr(pathAndQuery.find('?') + 1));
    for (std::string pair; std::getline(query, pair, '&');)
      call.query[pair.substr(0, pair.find('='))] = pair.substr(pair.find('=') + 1);
    const DailyReply r = service_.Handle(call);
    done(Reply{r.status, r.body});
  }
  bool online = true;

 private:
  DailyService& service_;
};

// Holds every request until the test lets it through, as a slow network would.
class SlowBackend : public DailyBackend {
 public:
  explicit SlowBackend(DailyBackend& inner) : inner_(inner) {}
  bool Online() const override { return true; }
  void Post(const std::string& path, const std::string& body, const std::string& signature, Done done) override {
    // Counted when the game asks, not on delivery, so a second submit shows even while the first
    // is still held.
    if (path == "/v1/daily/submit") ++submits;
    // Captures copies of the texts and of done, because the caller's references may be gone by the
    // time Deliver runs this.
    held_.push_back([=, this] { inner_.Post(path, body, signature, done); });
  }
  void Get(const std::string& pathAndQuery, Done done) override {
    held_.push_back([=, this] { inner_.Get(pathAndQuery, done); });
  }
  // Lets the held requests through until none is left.
  void Deliver() {
    while (!held_.empty()) {
      // Taken out of the list before it runs: a reply can make the game ask for more, which
      // appends to held_ and may move its elements. Such follow-ups are delivered by this same
      // loop.
      auto next = std::move(held_.front());
      held_.erase(held_.begin());
      next();
    }
  }
  int submits = 0;

 private:
  DailyBackend& inner_;
  std::vector<std::function<void()>> held_;
};

class DailyGameAndServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    store_ = DailyStore::Open(dir_.File("server.db"), error);
    ASSERT_NE(store_, nullptr) << error;
    service_ = std::make_unique<DailyService>(*store_, "key", [this] { return now_ * 1000; });
    backend_ = std::make_unique<InProcessBackend>(*service_);
  }

  // A second call with the same name builds a new game on the same folder and install id, which is
  // how the tests restart the app. Tasks handed to the game's runner are run inline, so there is
  // no thread to wait for.
  std::unique_ptr<DailyChallenge> Install(const std::string& name, DailyBackend* backend = nullptr) {
    const std::string folder = dir_.File(name);
    std::filesystem::create_directories(folder);
    return std::make_unique<DailyChallenge>(DailyChallenge::Collaborators{
        backend ? *backend : *backend_, [](std::function<void()> fn) { fn(); }, [this] { return now_; },
        [this](const std::string& event, const auto&) { events_.push_back(event); }, folder, "install-" + name});
  }

  // Plays the day's board as the game would: the lines in reverse insertion order.
  static DailyResult Play(DailyChallenge& game, int64_t stepMs) {
    game.BeginAttempt();
    for (const DailyClear& c : test::SolveInOrder(*game.Board(), stepMs, stepMs).clears)
      game.RecordClear(c.from, c.to, c.atMs);
    return game.FinishAttempt();
  }

  const DailyStandingView* Sync(DailyChallenge& game) {
    // Read right after Sync returns, which works because InProcessBackend answers within the call.
    // Under SlowBackend the callback would write to a local that is already gone, so that test
    // calls game->Sync itself.
    const DailyStandingView* seen = nullptr;
    game.Sync([&](const DailyStandingView* v) { seen = v; });
    return seen;
  }

  test::TempDir dir_;
  std::unique_ptr<DailyStore> store_;
  std::unique_ptr<DailyService> service_;
  std::unique_ptr<InProcessBackend> backend_;
  // Seconds, read by the game as they are and by the service times 1000. Adding 86400 therefore
  // takes both sides to the next day together.
  int64_t now_ = kNoon;
  std::vector<std::string> events_;
};

TEST_F(DailyGameAndServerTest, TheServerKeepsTheScoreTheGameCountedAndRefusesADoctoredOne) {
  auto honest = Install("honest");
  auto cheat = Install("cheat");
  ASSERT_FALSE(honest->SetNickname("Ada", 2, "4,5"));
  const DailyResult played = Play(*honest, 2500);
  ASSERT_TRUE(played.accepted) << played.reason;
  Play(*cheat, 2500);
  // The cheat edits the saved result before it is sent.
  const std::string file = dir_.File("cheat") + DailyLocalState::kFileName;
  DailyLocalState doctored = DailyLocalState::Load(dir_.File("cheat"));
  doctored.scoredScore *= 3;
  ASSERT_TRUE(doctored.Save(dir_.File("cheat")));
  // The edit is on disk only; a new game on the same folder has to load it before it can be sent.
  cheat = Install("cheat");

  const DailyStandingView* board = Sync(*honest);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(honest->submission(), DailyChallenge::Submission::Sent);
  // A refused submission still gets a standing back, so the refusal shows only in submission() and
  // refusal().
  ASSERT_TRUE(Sync(*cheat));
  EXPECT_EQ(cheat->submission(), DailyChallenge::Submission::Refused);
  EXPECT_NE(cheat->refusal().find("claimed score"), std::string::npos) << cheat->refusal();

  // Fetched again after the cheat's attempt: one entry with the honest score proves that the
  // tripled one was not stored.
  board = Sync(*honest);
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->top.size(), 1u);
  EXPECT_EQ(board->top[0].score, played.score);
  EXPECT_EQ(board->top[0].nickname, "Ada");
  ASSERT_TRUE(board->you);
  EXPECT_EQ(board->you->rank, 1);
  EXPECT_EQ(honest->Today().bestToday, played.score);
  for (const char* e : {"StartDaily", "FinishDaily", "SubmitDaily"})
    EXPECT_NE(std::find(events_.begin(), events_.end(), e), events_.end()) << e;
}

TEST_F(DailyGameAndServerTest, TheDaysFirstAttemptIsTheScoredOneAndLaterOnesArePractice) {
  auto game = Install("player");
  EXPECT_TRUE(game->BeginAttempt());
  game->FinishAttempt();  // given up at once: the scored attempt is spent
  const DailyResult practice = Play(*game, 2000);
  EXPECT_FALSE(game->attemptScored());
  ASSERT_TRUE(Sync(*game));
  EXPECT_EQ(game->submission(), DailyChallenge::Submission::None) << "nothing to send";
  // Practice counts for the player's own best of the day although none of it goes to the server.
  EXPECT_EQ(game->Today().bestToday, practice.score);
  now_ += 86400;
  EXPECT_TRUE(game->BeginAttempt()) << "a new day, a new scored attempt";
}

TEST_F(DailyGameAndServerTest, AnOfflineResultIsOfferedWhenTheServerIsBackButOnlyOnItsDay) {
  backend_->online = false;
  auto today = Install("today");
  auto late = Install("late");
  Play(*today, 3000);
  Play(*late, 3000);
  EXPECT_EQ(today->submission(), DailyChallenge::Submission::Offline);
  backend_->online = true;
  today = Install("today");
  ASSERT_TRUE(Sync(*today));
  EXPECT_EQ(today->submission(), DailyChallenge::Submission::Sent);
  // The day turns before this install has synced once, so its saved result belongs to a closed
  // day. The standing of kMonday is then asked from the store directly, to show that nothing
  // arrived under that day either.
  now_ += 86400;
  late = Install("late");
  Sync(*late);
  EXPECT_EQ(late->submission(), DailyChallenge::Submission::None) << "yesterday's result stays at home";
  EXPECT_EQ(store_->Standing(kMonday, "install-late")->caller, std::nullopt);
}

TEST_F(DailyGameAndServerTest, AnInstallThatLostItsSecretCannotPostAndSaysWhy) {
  auto game = Install("forgetful");
  Play(*game, 3000);
  ASSERT_TRUE(Sync(*game));
  std::filesystem::remove(dir_.File("forgetful") + DailyLocalState::kSecretFileName);
  // The new day gives the install a fresh scored attempt; without it there would be nothing to
  // send and no refusal to look at. The server hands out a secret once per install id, so the game
  // cannot get another.
  now_ += 86400;
  game = Install("forgetful");
  Play(*game, 3000);
  Sync(*game);
  EXPECT_EQ(game->submission(), DailyChallenge::Submission::Refused);
  EXPECT_NE(game->refusal().find("already has its secret"), std::string::npos) << game->refusal();
}

TEST_F(DailyGameAndServerTest, ASyncAskedForDuringAnotherSendsTheAttemptOnceAndAnswersBoth) {
  SlowBackend slow(*backend_);
  auto game = Install("eager", &slow);
  game->Sync([](const DailyStandingView*) {});  // the secret first
  slow.Deliver();
  Play(*game, 2500);
  int answered = 0;
  game->Sync([&](const DailyStandingView* v) { answered += v != nullptr; });
  game->Sync([&](const DailyStandingView* v) { answered += v != nullptr; });
  slow.Deliver();
  // Both calls were made while the requests were still held, so neither could see the other's
  // result. The attempt must go out once, yet each caller gets its own non-null standing.
  EXPECT_EQ(slow.submits, 1);
  EXPECT_EQ(answered, 2);
  EXPECT_EQ(game->submission(), DailyChallenge::Submission::Sent);
}

}  // namespace
}  // namespace quorvel
