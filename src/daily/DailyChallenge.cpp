/*
 * Runs the day's attempt on the main thread and carries its result to the server. BeginAttempt,
 * the Record calls and FinishAttempt form one sequence guarded by running_, and a scored result
 * ends up as text in the saved state. Sync later picks it up from there: secret, profile, pending
 * attempt and leaderboard go one after another, each step starting the next from its reply.
 * Replies arrive through Back, which moves them to the main thread, so the members need no lock.
 */
#include "daily/DailyChallenge.h"

#include "daily/DailyCalendar.h"
#include "daily/DailySignature.h"
#include "daily/Nickname.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"

namespace quorvel {
namespace {

std::string ReasonOf(const std::string& body) {
  const auto j = ParseJson(body);
  if (j && j->is_object() && j->contains("error") && j->at("error").is_string()) return j->at("error").get<std::string>();
  return "refused";
}

// Tells answers that would stay the same on a repeat from passing trouble: 404 is final, while 429
// and 503 leave the request to be tried at a later sync.
bool Final(int status) { return status >= 400 && status < 500 && status != 429; }

}  // namespace

// Members are initialised in the order the class declares them, not the order written here.
// folder_ must stay declared before state_ and secret_, which load from it; c.folder has been
// moved from by then.
DailyChallenge::DailyChallenge(Collaborators c)
    : backend_(c.backend),
      toMain_(std::move(c.toMain)),
      nowSeconds_(std::move(c.nowSeconds)),
      logEvent_(std::move(c.logEvent)),
      folder_(std::move(c.folder)),
      installId_(std::move(c.installId)),
      state_(DailyLocalState::Load(folder_)),
      secret_(DailyLocalState::LoadSecret(folder_)) {
  if (!backend_.Online()) submission_ = Submission::Offline;
}

int64_t DailyChallenge::TodayNumber() const { return DailyCalendar::DayOf(nowSeconds_()); }

DailyChallenge::Summary DailyChallenge::Today() const {
  // The clock is read once, so the day and the countdown agree even when midnight passes during
  // the call.
  const int64_t now = nowSeconds_();
  const int64_t day = DailyCalendar::DayOf(now);
  Summary s;
  s.day = day;
  s.number = DailyCalendar::ChallengeNumber(day);
  s.secondsToNextBoard = DailyCalendar::SecondsToNextBoard(now);
  s.scoredToday = state_.ScoredOn(day);
  s.bestToday = state_.bestDay == day ? state_.bestScore : 0;
  // Only a rank stored for the day just before counts: on day 20821 a rank from day 20820 is
  // shown, one from 20819 is not.
  if (state_.rankDay == day - 1 && state_.rank > 0) s.yesterdaysRank = state_.rank;
  return s;
}

// The pointer leads into board_, whose contents are replaced at the first call after the day
// changes. If generation failed, board_ is empty and the next call tries again.
const DailyBoard* DailyChallenge::Board() {
  const int64_t day = TodayNumber();
  if (!board_ || board_->day != day) board_ = DailyBoard::ForDay(day);
  return board_ ? &*board_ : nullptr;
}

bool DailyChallenge::BeginAttempt() {
  const DailyBoard* board = Board();
  attempt_ = DailyAttempt{};
  attempt_.day = board ? board->day : TodayNumber();
  scored_ = !state_.ScoredOn(attempt_.day);
  // Without a board nothing runs, the Record calls do nothing and the day's scored attempt is not
  // spent.
  running_ = board != nullptr;
  if (scored_ && running_) {
    // The scored attempt is spent the moment it starts: leaving it does not give another.
    state_.scoredDay = attempt_.day;
    state_.scoredScore = 0;
    state_.scoredStars = 0;
    // Whatever an earlier day left unsent is dropped here, so the new day starts with nothing to
    // submit.
    state_.pendingAttempt.clear();
    state_.submitted = false;
    Save();
  }
  if (logEvent_) logEvent_("StartDaily", {{"day", std::to_string(attempt_.day)}, {"scored", scored_ ? "yes" : "no"}});
  return scored_;
}

void DailyChallenge::RecordClear(IntPos from, IntPos to, int64_t atMs) {
  // Parse refuses a longer list, so clears past the limit are not recorded; hints stop at their
  // own limit in the same way.
  if (!running_ || attempt_.clears.size() >= DailyAttempt::kMaxClears) return;
  attempt_.clears.push_back(DailyClear{from, to, atMs});
}

void DailyChallenge::RecordHint() {
  if (running_ && attempt_.hintsUsed < DailyAttempt::kMaxHints) ++attempt_.hintsUsed;
}

DailyResult DailyChallenge::FinishAttempt() {
  if (!running_ || !board_) return DailyResult{};
  // Cleared before the replay, so a second call returns an empty result and cannot count or log
  // the attempt twice.
  running_ = false;
  const DailyResult result = DailyReplay::Replay(*board_, attempt_);
  if (!result.accepted) Log("[DailyChallenge][FinishAttempt] the attempt does not replay: " + result.reason);
  if (result.accepted) {
    // The first result of a new day replaces the old best even when lower: 4000 yesterday and 1200
    // today leaves 1200. Within a day only a higher score does.
    if (state_.bestDay != attempt_.day || result.score > state_.bestScore) {
      state_.bestDay = attempt_.day;
      state_.bestScore = result.score;
    }
    // A scored attempt given up before its first line has nothing to show.
    if (scored_ && !attempt_.clears.empty()) {
      state_.scoredScore = result.score;
      state_.scoredStars = result.stars;
      state_.pendingAttempt = attempt_.ToText();
    }
    Save();
  }
  if (logEvent_)
    logEvent_("FinishDaily", {{"day", std::to_string(attempt_.day)},
                              {"score", std::to_string(result.score)},
                              {"stars", std::to_string(result.stars)},
                              {"hints", std::to_string(attempt_.hintsUsed)},
                              {"scored", scored_ ? "yes" : "no"}});
  return result;
}

void DailyChallenge::Save() {
  if (!state_.Save(folder_)) Log("[DailyChallenge][Save] the daily record could not be saved");
}

std::optional<std::string> DailyChallenge::SetNickname(const std::string& name, int picture, const std::string& colours) {
  if (auto problem = Nickname::Problem(name)) return problem;
  state_.nickname = name;
  picture_ = picture;
  colours_ = colours;
  // Nothing is sent from here; the next Sync sees the flag and posts the profile.
  profileDirty_ = true;
  Save();
  return std::nullopt;
}

void DailyChallenge::Sync(std::function<void(const DailyStandingView*)> done) {
  if (!backend_.Online()) {
    submission_ = Submission::Offline;
    done(nullptr);
    return;
  }
  // Queued before the check below, so callers that arrive during a trip are answered as well.
  waiting_.push_back(std::move(done));
  // One trip at a time: a second one would send the same attempt twice. A call during
  // a trip gets the answer of a trip run again after it, which sees the newer state.
  if (syncing_) {
    syncAgain_ = true;
    return;
  }
  RunSync();
}

// Chains the steps so that each begins when the one before has its reply. Without a secret nothing
// can be signed, so the profile and the attempt are left for a later sync and only the leaderboard
// is fetched. syncAgain_ is reset at the start so that it records just the calls made during this
// trip.
void DailyChallenge::RunSync() {
  syncing_ = true;
  syncAgain_ = false;
  auto finish = [this](const DailyStandingView* standing) { FinishSync(standing); };
  EnsureSecret([this, finish](bool haveSecret) {
    if (!haveSecret) {
      FetchStanding(finish);
      return;
    }
    SendProfile([this, finish] { SendPending([this, finish] { FetchStanding(finish); }); });
  });
}

// When another trip is due, this standing is not handed out and the callers stay queued for the
// next one.
void DailyChallenge::FinishSync(const DailyStandingView* standing) {
  syncing_ = false;
  if (syncAgain_) {
    RunSync();
    return;
  }
  std::vector<std::function<void(const DailyStandingView*)>> waiting;
  // The list is swapped out first because a callback may call Sync again, which appends to
  // waiting_ and would upset a loop over it. syncing_ is already false by then, so such a call
  // starts its own trip.
  waiting.swap(waiting_);
  for (auto& done : waiting) done(standing);
}

// Calls then in every case, with whether a secret is at hand; a failed registration is tried again
// at the next sync.
void DailyChallenge::EnsureSecret(std::function<void(bool)> then) {
  if (secret_) {
    then(true);
    return;
  }
  Json body = Json::object();
  body["installId"] = installId_;
  // The signature is empty because there is no secret to sign with yet.
  backend_.Post("/v1/daily/register", DumpJson(body), "", Back([this, then](DailyBackend::Reply reply) {
      const auto j = reply.status == 200 ? ParseJson(reply.body) : std::nullopt;
      if (j && j->is_object() && j->contains("secret") && (*j)["secret"].is_string()) {
        const std::string secret = (*j)["secret"].get<std::string>();
        // Taken into use only once it is on disk, and only at the 64 characters LoadSecret
        // accepts, so the next start can find it again.
        if (secret.size() == 64 && DailyLocalState::SaveSecret(folder_, secret)) secret_ = secret;
      } else if (Final(reply.status)) {
        // The server gave this install its secret before and we no longer have it.
        submission_ = Submission::Refused;
        refusal_ = ReasonOf(reply.body);
      }
      then(secret_.has_value());
  }));
}

void DailyChallenge::SendProfile(std::function<void()> then) {
  if (!profileDirty_ || state_.nickname.empty()) {
    then();
    return;
  }
  Json body = Json::object();
  body["installId"] = installId_;
  body["nickname"] = state_.nickname;
  body["picture"] = picture_;
  body["colours"] = colours_;
  const std::string text = DumpJson(body);
  // secret_ must be set, which RunSync ensures by coming here only after EnsureSecret reported
  // one. The same string is signed and posted; building the text a second time could break the
  // match.
  backend_.Post("/v1/daily/profile", text, DailySignature::Sign(*secret_, text), Back([this, then](DailyBackend::Reply r) {
    // A final refusal clears the flag too, so a refused name is not posted at every sync. Other
    // failures leave it set for the next one.
    if (r.status == 200 || Final(r.status)) profileDirty_ = false;
    if (Final(r.status)) Log("[DailyChallenge][SendProfile] the server refused the name: " + ReasonOf(r.body));
    then();
  }));
}

void DailyChallenge::SendPending(std::function<void()> then) {
  if (!state_.ShouldSubmit(TodayNumber())) {
    then();
    return;
  }
  Json body = Json::object();
  body["installId"] = installId_;
  body["score"] = state_.scoredScore;
  const auto attempt = ParseJson(state_.pendingAttempt);
  // The saved text is parsed so that it nests as an object in the body and not as a quoted string;
  // text that does not parse becomes an empty object.
  body["attempt"] = attempt ? *attempt : Json::object();
  const std::string text = DumpJson(body);
  submission_ = Submission::Sending;
  backend_.Post("/v1/daily/submit", text, DailySignature::Sign(*secret_, text), Back([this, then](DailyBackend::Reply r) {
      if (r.status == 200) {
        submission_ = Submission::Sent;
        state_.submitted = true;
        Save();
      } else if (Final(r.status)) {
        // A refusal is final: the same attempt would be refused again.
        submission_ = Submission::Refused;
        refusal_ = ReasonOf(r.body);
        state_.submitted = true;
        Save();
      } else {
        submission_ = Submission::None;  // offered again at the next sync of the day
      }
      if (logEvent_)
        logEvent_("SubmitDaily", {{"day", std::to_string(state_.scoredDay)},
                                  {"status", std::to_string(r.status)},
                                  {"score", std::to_string(state_.scoredScore)}});
      then();
  }));
}

void DailyChallenge::FetchStanding(std::function<void(const DailyStandingView*)> done) {
  // Kept for the reply: if midnight passes on the way, the rank is still filed under the day that
  // was asked for.
  const int64_t day = TodayNumber();
  backend_.Get("/v1/daily/board?day=" + std::to_string(day) + "&installId=" + installId_,
               Back([this, done, day](DailyBackend::Reply r) {
                   if (r.status != 200) {
                     done(nullptr);
                     return;
                   }
                   auto parsed = DailyStandingView::Parse(r.body);
                   if (auto* why = std::get_if<std::string>(&parsed)) {
                     Log("[DailyChallenge][FetchStanding] " + *why);
                     done(nullptr);
                     return;
                   }
                   standing_ = std::get<DailyStandingView>(std::move(parsed));
                   // The rank is stored only when the board lists this install; otherwise the
                   // saved one stays.
                   if (standing_->you) {
                     state_.rankDay = day;
                     state_.rank = standing_->you->rank;
                     state_.players = standing_->players;
                     Save();
                   }
                   // Points into standing_, which the next successful fetch overwrites, so a
                   // caller that needs the data longer must copy it.
                   done(&*standing_);
               }));
}

DailyBackend::Done DailyChallenge::Back(std::function<void(DailyBackend::Reply)> onMain) {
  // Runs on the backend's thread: it touches nothing of this object but the poster it
  // copied, and the closure it posts does nothing once the challenge is gone.
  return [post = toMain_, alive = std::weak_ptr<int>(alive_), onMain = std::move(onMain)](DailyBackend::Reply r) {
    post([alive, onMain, r] {
      // Tested inside the posted closure, on the main thread where the challenge lives. A test on
      // the backend's thread could pass and the object still be gone before the closure ran.
      if (alive.lock()) onMain(r);
    });
  };
}

}  // namespace quorvel
