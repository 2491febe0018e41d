/*
 * Runs the daily challenge on top of DailyChallenge, which holds the board, the attempt and the
 * standing. Update syncs once for each new day and refreshes the entry on the map. The game calls
 * in through DailyRun: DailyAttemptStarted, then DailyLineCleared for the lines, then
 * DailyAttemptEnded, which finishes the attempt, syncs and, unless the player left, opens the
 * panel. Sync replies come back through callbacks that redraw the board or mark the entry stale.
 * lastScored_ and lastResult_ carry the last attempt over to those later redraws.
 */
#include "game/DailyPart.h"


#include "daily/DailyCalendar.h"
#include "game/GameDialogs.h"
#include "game/ServiceCalls.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

std::string L(const std::string& phrase, const std::vector<std::string>& args = {}) {
  return ServiceCalls::Localize(phrase, args);
}

void SetText(Text* t, const std::string& s) {
  if (t && t->text != s) t->text = s;
}

// "4 300": thin groups read at a glance on the small board rows.
std::string Points(int n) {
  std::string digits = std::to_string(n < 0 ? -n : n), out;
  // A space goes in where the count of digits left is a multiple of three: 4300 has three left at
  // i = 1, giving "4 300".
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

std::string HoursMinutes(int64_t seconds) {
  return L("{0} h {1} min", {std::to_string(seconds / 3600), std::to_string(seconds / 60 % 60)});
}

}  // namespace

// challenge is copied into challenge_, not moved, because installId_ is read from the same
// parameter afterwards.
DailyPart::DailyPart(DailyWidgets widgets, DailyChallenge::Collaborators challenge, GameActions game)
    : w_(widgets), challenge_(challenge), game_(std::move(game)), installId_(challenge.installId) {
  ShowName();
}

// Takes the hash apart as mixed digits, one for each word and one for the number: h = 1000 gives
// 1000 % 12 = 4, 83 % 12 = 11 and 10 + 6, which is "Quiet Tapir 16". The same id and turn give the
// same name; reordering or resizing the lists changes which names come up.
std::string DailyPart::OfferedName(const std::string& installId, int turn) {
  static constexpr const char* kFirst[] = {"Calm", "Swift", "Brave", "Sunny", "Quiet", "Bold", "Lucky", "Bright",
                                           "Merry", "Keen", "Gentle", "Jolly"};
  static constexpr const char* kSecond[] = {"Otter", "Heron", "Finch", "Badger", "Lynx", "Robin", "Panda", "Koala",
                                            "Gecko", "Puffin", "Marten", "Tapir"};
  uint64_t h = 1469598103934665603ull;  // FNV-1a of the id and the turn
  for (char c : installId + "#" + std::to_string(turn)) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return std::string(kFirst[h % 12]) + " " + kSecond[(h / 12) % 12] + " " + std::to_string(10 + (h / 144) % 90);
}

void DailyPart::ShowName() {
  const std::string& name = challenge_.nickname();
  SetText(w_.nameText, name.empty() ? L("Choose a name for the board") : L("Name: {0} · change", {name}));
}

void DailyPart::ChangeName() {
  // The turn moves on even when the name is refused below, so the next tap does not repeat the
  // refused turn.
  const std::string name = OfferedName(installId_, nameTurn_++);
  const int picture = SaveManager::ProfilePictureIndex();
  const auto all = SaveManager::AllProfileColorSetting().profileColorSetting;
  const std::string colours =
      picture >= 0 && static_cast<size_t>(picture) < all.size() ? DailyPictures::Encode(all[static_cast<size_t>(picture)]) : "";
  if (const auto problem = challenge_.SetNickname(name, picture, colours)) {
    Log("[DailyPart][ChangeName] " + *problem);
    return;
  }
  ShowName();
  // Without a standing the board on screen is left alone, unlike after an attempt, where null is
  // passed on and empties the rows.
  challenge_.Sync([this](const DailyStandingView* standing) {
    if (standing) ShowStanding(standing);
  });
}

void DailyPart::Update() {
  try {
    const DailyChallenge::Summary today = challenge_.Today();
    SyncOnNewDay(today.day);
    RefreshEntry(today);
  } catch (const std::exception& e) {
    Log(std::string("[DailyPart][Update] Exception occurred: ") + e.what());
  }
}

void DailyPart::SyncOnNewDay(int64_t day) {
  // At the start, when the server's clock has answered, and at midnight: a result kept
  // from an offline attempt goes to a server reachable that day, and the rank is fetched.
  if (day == syncedDay_ || challenge_.attemptRunning()) return;
  // Marked before the call so that one sync goes out per day, not one per frame. While an attempt
  // runs the day stays unmarked, and the sync follows at the first Update after it.
  syncedDay_ = day;
  // Dropping the shown minute makes the next refresh rewrite the entry, which may now have a rank
  // to show.
  challenge_.Sync([this](const DailyStandingView*) { shownMinute_ = -1; });
}

void DailyPart::RefreshEntry(const DailyChallenge::Summary& today) {
  if (!w_.entry) return;
  const bool open = SaveManager::PassedLevelCount() >= kLevelsBeforeEntry;
  if (w_.entry->activeSelf() != open) {
    w_.entry->SetActive(open);
    if (w_.entryShadow) w_.entryShadow->SetActive(open);
  }
  if (!open) return;
  // The entry changes once a minute at most: the map stays idle in between.
  const int64_t minute = (today.day * 86400 + (86400 - today.secondsToNextBoard)) / 60;
  // The minute is counted from day 0, so it differs across midnight too: with 600 seconds left it
  // is day * 1440 + 1430.
  if (minute == shownMinute_) return;
  shownMinute_ = minute;
  SetText(w_.entryTitle, L("Daily board #{0}", {std::to_string(today.number)}));
  std::string detail = today.bestToday > 0 ? L("Best today: {0}", {Points(today.bestToday)})
                                           : L("Play today's board");
  detail += "  \xC2\xB7  " + L("Next in {0}", {HoursMinutes(today.secondsToNextBoard)});
  if (today.yesterdaysRank) detail += "  \xC2\xB7  " + L("Yesterday #{0}", {std::to_string(*today.yesterdaysRank)});
  SetText(w_.entryDetail, detail);
  // Asks the engine to wake just after the minute turns: with 3725 seconds left, in 5.05 seconds.
  // Without it an idle map could go on showing an old countdown.
  if (Engine* e = Engine::Current()) e->WakeAt(e->time() + static_cast<double>(today.secondsToNextBoard % 60) + 0.05);
}

// ---- The game's questions ----

const CheckedLayout* DailyPart::DailyLayout() {
  const DailyBoard* board = challenge_.Board();
  if (!board) return nullptr;
  // Checked again only when the record differs. The pointer returned leads into layout_, so what
  // it shows changes once a different board is checked; a failed check leaves layout_ as it was.
  if (!layout_ || layout_->record() != board->record) {
    auto checked = CheckedLayout::Check(board->record);
    if (auto* why = std::get_if<std::string>(&checked)) {
      Log("[DailyPart][DailyLayout] " + *why);
      return nullptr;
    }
    layout_ = std::get<CheckedLayout>(std::move(checked));
  }
  return &*layout_;
}

std::array<int, 3> DailyPart::DailyStarScores() const {
  const DailyBoard* board = challenge_.Board();
  return board ? board->starScores : std::array<int, 3>{};
}

std::string DailyPart::DailyLabel() const { return "#" + std::to_string(challenge_.Today().number); }

void DailyPart::DailyAttemptStarted() {
  // A restart leaves the attempt before it; a scored one is spent with it.
  if (challenge_.attemptRunning()) challenge_.FinishAttempt();
  lastScored_ = challenge_.BeginAttempt();
  hintsAtStart_ = SaveManager::UsedHintCount();
  if (!lastScored_) ServiceCalls::Toast(L("Practice: today's scored attempt is played."));
}

void DailyPart::DailyLineCleared(IntPos from, IntPos to, int64_t atMs) { challenge_.RecordClear(from, to, atMs); }

void DailyPart::DailyAttemptEnded(End how) {
  if (!challenge_.attemptRunning()) return;
  // Hints are recorded while the attempt is still open, before FinishAttempt. The saved counter
  // runs across games, so the attempt's share is its growth: 12 at the start and 14 now make two
  // RecordHint calls.
  for (int i = hintsAtStart_; i < SaveManager::UsedHintCount(); ++i) challenge_.RecordHint();
  const DailyResult result = challenge_.FinishAttempt();
  lastResult_ = result;
  shownMinute_ = -1;
  // Leaving the board shows nothing: the map is where the player asked to go. What
  // the attempt scored is kept and sent all the same.
  if (how == End::Left) {
    challenge_.Sync([](const DailyStandingView*) {});
    return;
  }
  // The panel opens at once with what is known; the sync's reply then redraws the note and the
  // rows.
  ShowResult(result, lastScored_);
  challenge_.Sync([this](const DailyStandingView* standing) { ShowStanding(standing); });
}

// ---- The panel ----

std::string DailyPart::NoteFor(bool scored) const {
  // Comes first, since the submission state below concerns a scored attempt, not this one.
  if (!scored) return L("Practice: only the day's first attempt is scored.");
  switch (challenge_.submission()) {
    case DailyChallenge::Submission::Offline:
      return L("Offline: your score is kept and sent if a server can be reached today.");
    case DailyChallenge::Submission::Refused:
      return L("The server did not take your score: {0}", {challenge_.refusal()});
    case DailyChallenge::Submission::Sending:
      return L("Sending your score...");
    case DailyChallenge::Submission::None:
      return L("Your score waits to be sent.");
    case DailyChallenge::Submission::Sent:
      break;
  }
  // Reached only once the score is sent. The standing may still lack the player's own entry, hence
  // the plain text at the end.
  const auto& standing = challenge_.standing();
  if (standing && standing->you)
    return L("Rank {0} of {1} today", {std::to_string(standing->you->rank), std::to_string(standing->players)});
  return L("Your score is on today's board.");
}

void DailyPart::ShowResult(const DailyResult& result, bool scored) {
  SetText(w_.resultTitle, L("Daily board #{0}", {std::to_string(challenge_.Today().number)}));
  std::string stars;
  for (int i = 0; i < 3; ++i) stars += i < result.stars ? "\xE2\x98\x85" : "\xE2\x98\x86";
  std::string score = Points(result.score) + "  " + stars;
  if (challenge_.hintsUsed() > 0) score += "  " + L("Hints: {0}", {std::to_string(challenge_.hintsUsed())});
  SetText(w_.resultScore, score);
  SetText(w_.resultNote, NoteFor(scored));
  ShowStanding(challenge_.standing() ? &*challenge_.standing() : nullptr);
  GameDialogs::ShowPanel(w_.resultPanel);
}

void DailyPart::ShowStanding(const DailyStandingView* standing) {
  // The submission may have moved on since the panel opened, for example from sending to sent, so
  // the note is worked out again.
  if (lastResult_) SetText(w_.resultNote, NoteFor(lastScored_));
  // Without a standing this is 0, which hides the rows and keeps the loop off the null pointer:
  // rows at or past shown are skipped before standing->top is read.
  const size_t shown = standing ? std::min(standing->top.size(), w_.rows.size()) : 0;
  SetText(w_.boardTitle, standing ? L("Top of today's board") : L("The leaderboard needs a server."));
  for (size_t i = 0; i < w_.rows.size(); ++i) {
    DailyBoardRowWidgets& r = w_.rows[i];
    if (!r.row) continue;
    r.row->SetActive(i < shown);
    if (i >= shown) {
      pictures_.Hide(i);
      continue;
    }
    const DailyEntry& e = standing->top[i];
    SetText(r.rank, std::to_string(e.rank));
    const bool you = e.you;
    std::string name = e.nickname.empty() ? L("Player") : e.nickname;
    if (you) name += " (" + L("you") + ")";
    if (e.hints > 0) name += "  \xF0\x9F\x92\xA1" + std::to_string(e.hints);
    SetText(r.name, name);
    SetText(r.score, Points(e.score));
    if (r.picture) pictures_.Show(i, *r.picture, e.picture, e.colours);
  }
}

bool DailyPart::DailyResultShown() const { return GameDialogs::IsShown(w_.resultPanel); }

void DailyPart::Play() { game_.startDailyGame(); }

// Same start as Play; BeginAttempt, not the button, decides whether the attempt is scored.
void DailyPart::Practice() {
  GameDialogs::Show(w_.resultPanel, false);
  game_.startDailyGame();
}

// Also where the Back key ends up, through LeaveDailyResult.
void DailyPart::Map() {
  GameDialogs::Show(w_.resultPanel, false);
  game_.closeGameView();
}

Json DailyPart::Dump() const {
  Json j = Json::object();
  const DailyChallenge::Summary s = challenge_.Today();
  j["day"] = s.day;
  j["number"] = s.number;
  j["scoredToday"] = s.scoredToday;
  j["bestToday"] = s.bestToday;
  j["attemptScored"] = lastScored_;
  // Indexed by the enum's numeric value, so the order here must follow Submission's.
  static constexpr const char* kSubmission[] = {"none", "sending", "sent", "refused", "offline"};
  j["submission"] = kSubmission[static_cast<int>(challenge_.submission())];
  j["refusal"] = challenge_.refusal();
  if (lastResult_) {
    j["result"] = {{"score", lastResult_->score}, {"stars", lastResult_->stars}, {"lines", lastResult_->linesCleared},
                   {"solved", lastResult_->solved}, {"hints", challenge_.hintsUsed()}};
  }
  if (const auto& st = challenge_.standing()) {
    Json top = Json::array();
    for (const DailyEntry& e : st->top) top.push_back({{"rank", e.rank}, {"nickname", e.nickname}, {"score", e.score}});
    j["board"] = {{"players", st->players}, {"top", top}};
    if (st->you) j["board"]["you"] = {{"rank", st->you->rank}, {"score", st->you->score}, {"nickname", st->you->nickname}};
  }
  return j;
}

}  // namespace quorvel
