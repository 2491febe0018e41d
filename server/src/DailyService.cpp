#include "DailyService.h"

#include <nlohmann/json.hpp>

#include "ServerLog.h"
#include "protocol/WireText.h"
#include "daily/DailyCalendar.h"
#include "daily/DailyReplay.h"
#include "daily/DailySignature.h"
#include "daily/Nickname.h"

namespace quorvel {
namespace {

using Json = nlohmann::ordered_json;

DailyReply Answer(int status, const Json& j) { return DailyReply{status, j.dump()}; }
DailyReply Error(int status, const std::string& message) { return Answer(status, Json{{"error", message}}); }

// The same rule as every other route's install ids.
constexpr const char* kBadInstallId = "installId must be 8 to 64 characters of A-Z, a-z, 0-9 and -";

// Painted colours travel as colour numbers: commas within a size class, bars between.
bool ValidColours(const std::string& s) {
  if (s.size() > 256) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != ',' && c != '|') return false;
  return true;
}

std::optional<Json> Object(const std::string& body) {
  Json j = Json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

std::string TextOf(const Json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An install's id is never shown to others; "you" marks the caller's own row.
Json EntryJson(const DailyBoardEntry& e, const std::string& caller) {
  return Json{{"rank", e.rank},   {"nickname", e.nickname}, {"picture", e.picture},        {"colours", e.colours},
              {"score", e.score}, {"hints", e.hints},       {"you", e.installId == caller}};
}

}  // namespace

DailyService::DailyService(DailyStore& store, std::string serverKey, NowMs nowMs)
    : store_(store), serverKey_(std::move(serverKey)), nowMs_(std::move(nowMs)) {}

bool DailyService::Handles(const std::string& path) { return path.rfind("/v1/daily/", 0) == 0; }

std::string DailyService::SecretOf(const std::string& installId) const {
  return DailySignature::Sign(serverKey_, "install-secret:" + installId);
}

DailyReply DailyService::Handle(const DailyCall& call) {
  try {
    const bool post = call.method == "POST";
    if (call.path == "/v1/daily/register") return post ? Register(call.body) : Error(405, "use POST");
    if (call.path == "/v1/daily/profile") return post ? Profile(call) : Error(405, "use POST");
    if (call.path == "/v1/daily/submit") return post ? Submit(call) : Error(405, "use POST");
    if (call.path == "/v1/daily/board") return call.method == "GET" ? Board(call) : Error(405, "use GET");
    return Error(404, "no such daily route");
  } catch (const std::exception& e) {
    LogLine(std::string("[DailyService][Handle] Exception occurred: ") + e.what());
    return Error(500, "internal error");
  }
}

DailyReply DailyService::Register(const std::string& body) {
  const auto j = Object(body);
  const std::string id = j ? TextOf(*j, "installId") : "";
  if (!WireText::IsInstallId(id)) return Error(400, kBadInstallId);
  const auto created = store_.Register(id, nowMs_());
  if (!created) return Error(503, "storage unavailable");
  if (!*created) return Error(409, "this install already has its secret");
  return Answer(200, Json{{"secret", SecretOf(id)}});
}

std::optional<DailyReply> DailyService::CheckSigned(const DailyCall& call, const std::string& installId) {
  if (!WireText::IsInstallId(installId)) return Error(400, kBadInstallId);
  if (call.signature.empty()) return Error(401, std::string("missing ") + kSignatureHeader);
  const auto registered = store_.IsRegistered(installId);
  if (!registered) return Error(503, "storage unavailable");
  if (!*registered || !DailySignature::Verify(SecretOf(installId), call.body, call.signature))
    return Error(403, "the signature does not match this install");
  return std::nullopt;
}

DailyReply DailyService::Profile(const DailyCall& call) {
  const auto j = Object(call.body);
  if (!j) return Error(400, "body must be a JSON object");
  const std::string id = TextOf(*j, "installId");
  if (auto refused = CheckSigned(call, id)) return *refused;
  const std::string nickname = TextOf(*j, "nickname");
  if (const auto problem = Nickname::Problem(nickname)) return Error(400, *problem);
  const auto picture = j->find("picture");
  if (picture == j->end() || !picture->is_number_integer() || *picture < 0 || *picture > 9999)
    return Error(400, "picture must be a picture index");
  const std::string colours = TextOf(*j, "colours");
  if (!ValidColours(colours)) return Error(400, "colours must be colour numbers separated by commas and bars");
  if (!store_.SetProfile(id, nickname, picture->get<int>(), colours)) return Error(503, "storage unavailable");
  {
    std::lock_guard lock(mutex_);
    standings_.clear();  // the new name shows at once
  }
  return Answer(200, Json{{"nickname", nickname}});
}

DailyReply DailyService::Refuse(int64_t day, int status, const std::string& code, const std::string& reason) {
  store_.CountRefusal(day, code);
  return Answer(status, Json{{"error", reason}, {"refused", code}});
}

std::optional<DailyBoard> DailyService::BoardOf(int64_t day) {
  std::lock_guard lock(mutex_);
  if (auto it = boards_.find(day); it != boards_.end()) return it->second;
  auto board = DailyBoard::ForDay(day);
  if (!board) return std::nullopt;
  if (boards_.size() > 8) boards_.erase(boards_.begin());
  return boards_.emplace(day, std::move(*board)).first->second;
}

DailyReply DailyService::Submit(const DailyCall& call) {
  const auto j = Object(call.body);
  if (!j) return Error(400, "body must be a JSON object");
  const std::string id = TextOf(*j, "installId");
  if (auto refused = CheckSigned(call, id)) return *refused;
  const auto attemptJson = j->find("attempt");
  if (attemptJson == j->end() || !attemptJson->is_object()) return Error(400, "attempt must be an object");
  auto parsed = DailyAttempt::Parse(attemptJson->dump());
  const int64_t nowMs = nowMs_();
  const int64_t today = DailyCalendar::DayOf(nowMs / 1000);
  if (auto* why = std::get_if<std::string>(&parsed)) return Refuse(today, 400, "malformed", *why);
  const DailyAttempt& attempt = std::get<DailyAttempt>(parsed);
  const bool lateForYesterday =
      attempt.day == today - 1 && DailyCalendar::SecondsToNextBoard(nowMs / 1000) * 1000 >
                                      DailyCalendar::kSecondsPerDay * 1000 - kLateGraceMs;
  if (attempt.day != today && !lateForYesterday)
    return Refuse(today, 409, "wrong-day", "that day's board is not open for scores");
  const auto board = BoardOf(attempt.day);
  if (!board) return Error(503, "the day's board cannot be made");
  const DailyResult result = DailyReplay::Replay(*board, attempt);
  if (!result.accepted) return Refuse(attempt.day, 422, "impossible", result.reason);
  // The game says what it counted; a claim the moves do not bear out is a forgery.
  const auto claimed = j->find("score");
  if (claimed == j->end() || !claimed->is_number_integer() || claimed->get<int64_t>() != result.score)
    return Refuse(attempt.day, 422, "score-mismatch",
                  "the claimed score is not what the moves score (" + std::to_string(result.score) + ")");
  const DailyScoreRow row{attempt.day,        id,           result.score,    result.timeBonus, result.maxCombo,
                          result.linesCleared, attempt.hintsUsed, result.finishMs, nowMs};
  switch (store_.PutScore(row)) {
    case DailyStore::Put::Failed: return Error(503, "storage unavailable");
    case DailyStore::Put::AlreadyScored:
      return Refuse(attempt.day, 409, "second-attempt", "today's scored attempt was already submitted");
    case DailyStore::Put::Kept: break;
  }
  {
    std::lock_guard lock(mutex_);
    standings_.clear();  // the submitter's place must show at once
  }
  return Answer(200, Json{{"day", attempt.day},
                          {"score", result.score},
                          {"timeBonus", result.timeBonus},
                          {"maxCombo", result.maxCombo},
                          {"lines", result.linesCleared},
                          {"solved", result.solved},
                          {"stars", result.stars}});
}

DailyReply DailyService::Board(const DailyCall& call) {
  const auto dayIt = call.query.find("day");
  const auto idIt = call.query.find("installId");
  int64_t day = 0;
  try {
    size_t used = 0;
    if (dayIt == call.query.end()) throw std::invalid_argument("missing");
    day = std::stoll(dayIt->second, &used);
    if (used != dayIt->second.size() || day < 0 || day > 10'000'000) throw std::invalid_argument("range");
  } catch (const std::exception&) {
    return Error(400, "day must be a day number");
  }
  const std::string id = idIt == call.query.end() ? "" : idIt->second;
  if (!id.empty() && !WireText::IsInstallId(id)) return Error(400, kBadInstallId);
  const int64_t nowMs = nowMs_();
  const auto key = std::make_pair(day, id);
  {
    std::lock_guard lock(mutex_);
    if (auto it = standings_.find(key); it != standings_.end() && nowMs - it->second.atMs < kBoardCacheMs)
      return DailyReply{200, it->second.body};
  }
  const auto standing = store_.Standing(day, id);
  if (!standing) return Error(503, "storage unavailable");
  Json top = Json::array();
  for (const DailyBoardEntry& e : standing->top) top.push_back(EntryJson(e, id));
  Json out{{"day", day}, {"players", standing->players}, {"top", std::move(top)}};
  out["you"] = standing->caller ? EntryJson(*standing->caller, id) : Json(nullptr);
  DailyReply reply{200, out.dump()};
  std::lock_guard lock(mutex_);
  if (standings_.size() > 10000) standings_.clear();
  standings_[key] = Cached{nowMs, reply.body};
  return reply;
}

}  // namespace quorvel
