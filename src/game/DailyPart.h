#pragma once
// The daily challenge in the game: keeps its entry on the main view current, starts
// the day's board in the level screens, records the attempt for the replay, and shows
// the result and the leaderboard when the attempt ends.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "daily/DailyChallenge.h"
#include "game/DailyLayout.h"
#include "game/DailyRun.h"
#include "platform/Behaviour.h"
#include "platform/base/Json.h"

namespace quorvel {

class DailyPart : public Behaviour, public DailyRun {
 public:
  // The entry shows once a player has this many levels behind them.
  static constexpr int kLevelsBeforeEntry = 3;

  struct GameActions {
    std::function<void()> startDailyGame;
    std::function<void()> closeGameView;
  };

  DailyPart(DailyWidgets widgets, DailyChallenge::Collaborators challenge, GameActions game);

  // A result kept from an offline attempt goes to a server reachable today.
  void Start() override;
  void Update() override;

  // DailyRun
  const CheckedLayout* DailyLayout() override;
  std::array<int, 3> DailyStarScores() const override;
  std::string DailyLabel() const override;
  void DailyAttemptStarted() override;
  void DailyLineCleared(IntPos from, IntPos to, int64_t atMs) override;
  void DailyAttemptEnded(End how) override;

  void Play();
  void Practice();
  void Map();

  DailyChallenge& challenge() { return challenge_; }
  // The state dump's "daily" section.
  Json Dump() const;

 private:
  void RefreshEntry();
  void ShowResult(const DailyResult& result, bool scored);
  void ShowStanding(const DailyStandingView* standing);
  std::string NoteFor(bool scored) const;

  DailyWidgets w_;
  // Today's board is made on first use, from const questions too.
  mutable DailyChallenge challenge_;
  GameActions game_;
  std::optional<CheckedLayout> layout_;
  int hintsAtStart_ = 0;
  bool lastScored_ = false;
  std::optional<DailyResult> lastResult_;
  int64_t shownMinute_ = -1;
};

}  // namespace quorvel
