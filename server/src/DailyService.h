#pragma once
// The daily challenge's routes, apart from the HTTP layer that carries them:
//   POST /v1/daily/register  {"installId"}                      -> {"secret"} once an install
//   POST /v1/daily/profile   {"installId","nickname","picture","colours"}      (signed)
//   POST /v1/daily/submit    {"installId","score","attempt":{...}}             (signed)
//   GET  /v1/daily/board?day=N&installId=ID                     -> top 100 and the caller
// A signed body carries the HMAC-SHA256 of its bytes under the install's secret in
// the "X-Quorvel-Signature" header. The secret is derived from the server's key and
// the install id, so it is never stored; it is handed out only at the first contact.
// The server never believes a score: it replays the attempt on the day's board.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "DailyStore.h"
#include "daily/DailyBoard.h"

namespace quorvel {

struct DailyCall {
  std::string method;
  std::string path;
  std::map<std::string, std::string> query;
  std::string body;
  std::string signature;  // the X-Quorvel-Signature header, empty when absent
};

struct DailyReply {
  int status = 200;
  std::string body;
};

class DailyService {
 public:
  using NowMs = std::function<int64_t()>;
  static constexpr const char* kSignatureHeader = "X-Quorvel-Signature";
  // A submission for yesterday's board is still taken this long after midnight.
  static constexpr int64_t kLateGraceMs = 10 * 60 * 1000;
  static constexpr int64_t kBoardCacheMs = 3000;

  DailyService(DailyStore& store, std::string serverKey, NowMs nowMs);

  static bool Handles(const std::string& path);
  DailyReply Handle(const DailyCall& call);
  std::string SecretOf(const std::string& installId) const;

 private:
  DailyReply Register(const std::string& body);
  DailyReply Profile(const DailyCall& call);
  DailyReply Submit(const DailyCall& call);
  DailyReply Board(const DailyCall& call);
  // The install id of a signed body, or the refusal.
  std::optional<DailyReply> CheckSigned(const DailyCall& call, const std::string& installId);
  DailyReply Refuse(int64_t day, int status, const std::string& code, const std::string& reason);
  std::optional<DailyBoard> BoardOf(int64_t day);

  DailyStore& store_;
  std::string serverKey_;
  NowMs nowMs_;
  std::mutex mutex_;
  std::map<int64_t, DailyBoard> boards_;
  struct Cached {
    int64_t atMs = 0;
    std::string body;
  };
  std::map<std::pair<int64_t, std::string>, Cached> standings_;
};

}  // namespace quorvel
