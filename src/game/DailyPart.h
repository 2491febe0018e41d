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
#include "game/DailyPictures.h"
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

  void Update() override;

  // DailyRun
  const CheckedLayout* DailyLayout() override;
  std::array<int, 3> DailyStarScores() const override;
  std::string DailyLabel() const override;
  void DailyAttemptStarted() override;
  void DailyLineCleared(IntPos from, IntPos to, int64_t atMs) override;
  void DailyAttemptEnded(End how) override;
  bool DailyResultShown() const override;
  void LeaveDailyResult() override { Map(); }

  void Play();
  void Practice();
  void Map();
  // The next of the names the game offers; it goes to the server at the next sync.
  void ChangeName();
  // A name of two short words and a number, the turn-th for this install: names that
  // need no filter, though both sides check them all the same.
  static std::string OfferedName(const std::string& installId, int turn);

  DailyChallenge& challenge() { return challenge_; }
  // The state dump's "daily" section.
  Json Dump() const;

 private:
  void SyncOnNewDay(int64_t day);
  void RefreshEntry(const DailyChallenge::Summary& today);
  void ShowResult(const DailyResult& result, bool scored);
  void ShowStanding(const DailyStandingView* standing);
  void ShowName();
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
  int64_t syncedDay_ = -1;
  int nameTurn_ = 0;
  std::string installId_;
  DailyPictures pictures_;
};

}  // namespace quorvel
