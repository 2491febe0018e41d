#pragma once
// The game's side of the daily challenge, on plain values: which board today is, the
// one scored attempt a day (later ones are practice), the clears of the attempt being
// played, its result counted by the same replay the server uses, and the trip to the
// server: the install's secret at the first contact, the signed submission (kept and
// offered again while its day lasts), the nickname and the leaderboard. Main thread
// only; the backend's answers come back through the poster.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "daily/DailyAttempt.h"
#include "platform/cloud/DailyBackend.h"
#include "daily/DailyBoard.h"
#include "daily/DailyLocalState.h"
#include "daily/DailyReplay.h"
#include "daily/DailyStanding.h"

namespace quorvel {

class DailyChallenge {
 public:
  using Poster = std::function<void(std::function<void()>)>;
  using NowSeconds = std::function<int64_t()>;
  using LogEvent = std::function<void(const std::string& name, const std::map<std::string, std::string>& params)>;

  enum class Submission { None, Sending, Sent, Refused, Offline };

  struct Summary {
    int64_t day = 0;
    int64_t number = 0;  // the challenge's own count, 1 on its first day
    int64_t secondsToNextBoard = 0;
    bool scoredToday = false;
    int bestToday = 0;  // the scored attempt's or the best practice, 0 before any
    std::optional<int64_t> yesterdaysRank;
  };

  struct Collaborators {
    DailyBackend& backend;
    Poster toMain;
    NowSeconds nowSeconds;
    LogEvent logEvent;
    std::string folder;     // the data folder
    std::string installId;
  };

  explicit DailyChallenge(Collaborators c);

  Summary Today() const;
  // Today's board, made once a day.
  const DailyBoard* Board();

  // Starts an attempt on today's board; true when it is the day's scored one.
  bool BeginAttempt();
  bool attemptScored() const { return scored_; }
  bool attemptRunning() const { return running_; }
  // atMs: milliseconds of play since the countdown started.
  void RecordClear(IntPos from, IntPos to, int64_t atMs);
  void RecordHint();
  int hintsUsed() const { return attempt_.hintsUsed; }
  // Ends the attempt (won, or out of time): its result as the replay counts it. A scored
  // one is saved at once and sent when there is a server.
  DailyResult FinishAttempt();

  // Sends what waits (the secret first, the profile, the pending attempt) and then
  // asks for today's leaderboard; done runs on the main thread with it, or nullptr.
  void Sync(std::function<void(const DailyStandingView*)> done);
  Submission submission() const { return submission_; }
  const std::string& refusal() const { return refusal_; }
  const std::optional<DailyStandingView>& standing() const { return standing_; }

  const std::string& nickname() const { return state_.nickname; }
  // Why the name cannot be used, or nullopt when it was taken (and will be sent).
  std::optional<std::string> SetNickname(const std::string& name, int picture, const std::string& colours);

 private:
  int64_t TodayNumber() const;
  void RunSync();
  void FinishSync(const DailyStandingView* standing);
  void EnsureSecret(std::function<void(bool)> then);
  void SendProfile(std::function<void()> then);
  void SendPending(std::function<void()> then);
  void FetchStanding(std::function<void(const DailyStandingView*)> done);
  // A completion for the backend that brings the reply to the main thread.
  DailyBackend::Done Back(std::function<void(DailyBackend::Reply)> onMain);
  void Save();

  DailyBackend& backend_;
  Poster toMain_;
  NowSeconds nowSeconds_;
  LogEvent logEvent_;
  std::string folder_;
  std::string installId_;
  DailyLocalState state_;
  std::optional<std::string> secret_;
  std::optional<DailyBoard> board_;
  DailyAttempt attempt_;
  bool scored_ = false;
  bool running_ = false;
  bool profileDirty_ = false;
  int picture_ = 0;
  std::string colours_;
  Submission submission_ = Submission::None;
  std::string refusal_;
  std::optional<DailyStandingView> standing_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool syncing_ = false;
  bool syncAgain_ = false;
  std::vector<std::function<void(const DailyStandingView*)>> waiting_;
};

}  // namespace quorvel
