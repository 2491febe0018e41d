/*
 * Decides what each request gets: CheckHead refuses on the head alone, and Handle routes the
 * request to a handler that checks the body and answers through a callback. Health, configuration
 * and functions are answered on the calling thread. Events, crashes, adverts and the daily service
 * go through Store to the storage queue, whose thread then calls the callback. A handler's request
 * is gone by the time such a job runs, so jobs own copies of what they need. The store, the queue
 * and the other parts are held by reference and must outlive the service's use.
 */
#include "HttpService.h"

#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "RequestValidator.h"
#include "ServerLog.h"

namespace quorvel {

namespace {

const char* const jsonType = "application/json";
const std::string functionsPrefix = "/v1/functions/";

// Compares exactly, as HTTP methods are case-sensitive: "get" is unknown.
bool IsKnownMethod(const std::string& method) {
  for (const char* known : {"GET", "HEAD", "POST", "PUT", "PATCH", "DELETE", "OPTIONS"}) {
    if (method == known) return true;
  }
  return false;
}

bool TakesBody(const std::string& method) {
  return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

}  // namespace

HttpService::HttpService(EventStore& store, ConfigSource& config, RateLimiter& limiter, StorageQueue& storage,
                         TrustedProxies proxies, NowMs nowMs, DailyService* daily)
    : store_(store),
      config_(config),
      limiter_(limiter),
      storage_(storage),
      proxies_(std::move(proxies)),
      nowMs_(std::move(nowMs)),
      daily_(daily) {}

HttpResponse HttpService::Reply(int status, std::string json) {
  HttpResponse res;
  res.status = status;
  res.contentType = jsonType;
  res.body = std::move(json);
  return res;
}

HttpResponse HttpService::Error(int status, const std::string& message) {
  // Built by the JSON library so that quotes in message are escaped.
  return Reply(status, nlohmann::json{{"error", message}}.dump());
}

// Turns an exception into a logged 500. Store's jobs run their work through it, so that a failure
// there still gives the client an answer.
HttpResponse HttpService::Guarded(const char* op, const std::function<HttpResponse()>& work) {
  try {
    return work();
  } catch (const std::exception& e) {
    LogLine(std::string("[HttpService][") + op + "] Exception: " + e.what());
  } catch (...) {
    LogLine(std::string("[HttpService][") + op + "] Unknown exception");
  }
  return Error(500, "internal error");
}

// Runs before any body is read: refusals here cost nothing but the headers. One with
// a body still coming closes the connection, as does the rate limit.
std::optional<HttpResponse> HttpService::CheckHead(const HttpRequest& head) {
  const std::string client = proxies_.ClientOf(head.peer, head.Header("X-Forwarded-For"));
  const std::string* length = head.Header("Content-Length");
  // Chunked bodies have no Content-Length, so Transfer-Encoding counts by itself. A length other
  // than exactly "0" counts as a body.
  const bool hasBody = head.Header("Transfer-Encoding") || (length && *length != "0");
  std::optional<HttpResponse> refusal;
  HttpResponse unrouted;
  // The order has a meaning: an unknown method is refused before the limiter is asked, but a wrong
  // path or an unexpected body is refused after it, so such requests are subject to the limit too.
  if (!IsKnownMethod(head.method)) {
    refusal = Error(400, "unknown method");
  } else if (!limiter_.Allow(client)) {
    const double wait = limiter_.RetryAfterSeconds(client);
    refusal = Error(429, "too many requests");
    // Rounded up, and at least 1: a wait of 2.3 s gives "3" and one of 0 gives "1", so that the
    // client is not told to return too early.
    refusal->headers.emplace_back("Retry-After", std::to_string(std::max(1, static_cast<int>(std::ceil(wait)))));
    refusal->close = true;
  } else if (hasBody && !TakesBody(head.method)) {
    refusal = Error(400, "no body expected");
  } else if (!Route(head, unrouted)) {
    refusal = std::move(unrouted);
  }
  // Without closing, the body left unread would be taken for the next request on the connection.
  if (refusal && hasBody) refusal->close = true;
  return refusal;
}

// Gives the handler, or nullptr with refusal filled in: 404 for an unknown path, 405 for a known
// one with another method. It runs twice for a request, in CheckHead and again in Handle, so it
// must stay free of side effects.
HttpService::Handler HttpService::Route(const HttpRequest& request, HttpResponse& refusal) {
  struct Path {
    const char* path;
    const char* method;
    Handler handler;
  };
  static const Path paths[] = {
      {"/v1/health", "GET", &HttpService::OnHealth},     {"/v1/config", "GET", &HttpService::OnConfig},
      {"/v1/events", "POST", &HttpService::OnEvents},    {"/v1/crashes", "POST", &HttpService::OnCrashes},
      {"/v1/ads/load", "POST", &HttpService::OnAdLoad},  {"/v1/ads/events", "POST", &HttpService::OnAdEvent},
  };
  const std::string_view path = request.Path();
  // HEAD is a GET without the body; the server leaves the body out.
  const std::string method = request.method == "HEAD" ? "GET" : request.method;
  const Path* known = nullptr;
  static const Path function = {"", "POST", &HttpService::OnFunction};
  // The name must be there and be the last part: "/v1/functions/getTimestamp" matches,
  // "/v1/functions/" and "/v1/functions/a/b" do not.
  if (path.size() > functionsPrefix.size() && path.substr(0, functionsPrefix.size()) == functionsPrefix &&
      path.find('/', functionsPrefix.size()) == std::string_view::npos) {
    known = &function;
  }
  for (const Path& p : paths) {
    if (path == p.path) known = &p;
  }
  // The path stays empty in these entries because just the method and the handler are read from
  // them.
  static const Path dailyBoard = {"", "GET", &HttpService::OnDaily};
  static const Path dailyPost = {"", "POST", &HttpService::OnDaily};
  // Asked last, so the fixed paths win. The board is read with GET; the other daily paths take
  // POST.
  if (!known && DailyService::Handles(std::string(path))) known = path == "/v1/daily/board" ? &dailyBoard : &dailyPost;
  if (!known) {
    refusal = Error(404, "not found");
    return nullptr;
  }
  if (method != known->method) {
    refusal = Error(405, "method not allowed");
    refusal.headers.emplace_back("Allow", known->method);
    return nullptr;
  }
  return known->handler;
}

void HttpService::Handle(HttpRequest request, Done done) {
  HttpResponse refusal;
  const Handler handler = Route(request, refusal);
  if (!handler) {
    done(std::move(refusal));
    return;
  }
  // A handler that throws before it answered gets its 500 here. The flag is shared:
  // the answer may come later from a storage thread.
  auto answered = std::make_shared<std::atomic<bool>>(false);
  // The flag is set before done is called: if done itself throws, the catch below does not answer
  // a second time.
  const Done once = [answered, done](HttpResponse res) {
    *answered = true;
    done(std::move(res));
  };
  try {
    (this->*handler)(request, once);
    return;
  } catch (const std::exception& e) {
    LogLine(std::string("[HttpService][Handle] Exception: ") + e.what());
  } catch (...) {
    LogLine("[HttpService][Handle] Unknown exception");
  }
  if (!*answered) done(Error(500, "internal error"));
}

// Queues work and answers with its result from the storage thread, or at once with a 503 if the
// queue does not take it. op is kept as a bare pointer until the job runs, so it must be a string
// literal or live as long.
void HttpService::Store(const char* op, const Done& done, std::function<HttpResponse()> work) {
  StorageQueue::Job job = [op, done, work = std::move(work)] { done(Guarded(op, work)); };
  if (storage_.TryPost(job)) return;
  HttpResponse busy = Error(503, "storage busy");
  busy.headers.emplace_back("Retry-After", "1");
  done(std::move(busy));
}

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecoded(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Both digits must be there: "%41" becomes 4 * 16 + 1 = 65, 'A', while "%4" and "%zz" stay as
    // they are. A '+' stands for a space, as in form encoding.
    if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i] == '+' ? ' ' : s[i];
    }
  }
  return out;
}

std::map<std::string, std::string> QueryOf(std::string_view target) {
  std::map<std::string, std::string> query;
  const size_t mark = target.find('?');
  if (mark == std::string_view::npos) return query;
  std::string_view rest = target.substr(mark + 1);
  while (!rest.empty()) {
    // Without a further '&' find gives npos, and min brings that down to the end of the text.
    const size_t amp = std::min(rest.find('&'), rest.size());
    const std::string_view pair = rest.substr(0, amp);
    const size_t eq = pair.find('=');
    // Split before decoding, so that an encoded '&' or '=' stays part of a value. emplace keeps
    // the first of a repeated key, and a part without '=' is dropped: "a=1&b&a=2" gives a = 1
    // alone.
    if (eq != std::string_view::npos) query.emplace(PercentDecoded(pair.substr(0, eq)), PercentDecoded(pair.substr(eq + 1)));
    rest = amp < rest.size() ? rest.substr(amp + 1) : std::string_view{};
  }
  return query;
}

}  // namespace

void HttpService::OnDaily(const HttpRequest& req, const Done& done) {
  // The daily service is optional; without it its paths answer as unknown ones do.
  if (!daily_) {
    done(Error(404, "not found"));
    return;
  }
  const std::string* signature = req.Header(DailyService::kSignatureHeader);
  // HEAD is passed on as GET, in line with Route, so the daily service need not know of it.
  DailyCall call{req.method == "HEAD" ? "GET" : req.method, std::string(req.Path()), QueryOf(req.target), req.body,
                 signature ? *signature : ""};
  Store("Daily", done, [this, call = std::move(call)] {
    const DailyReply r = daily_->Handle(call);
    return Reply(r.status, r.body);
  });
}

void HttpService::OnHealth(const HttpRequest&, const Done& done) { done(Reply(200, R"({"status":"ok"})")); }

// Goes through a comma-separated list. For version b, the list W/"a", "b" fails on its first tag
// and matches on the second. The weak mark is ignored, and "*" or the version without quotes
// matches too. After the last tag start is size + 1, which ends the loop.
bool HttpService::EtagMatches(const std::string& ifNoneMatch, const std::string& version) {
  size_t start = 0;
  while (start <= ifNoneMatch.size()) {
    const size_t comma = std::min(ifNoneMatch.find(',', start), ifNoneMatch.size());
    std::string tag = ifNoneMatch.substr(start, comma - start);
    // For a blank tag both searches give npos: this erase empties the text, and npos + 1 below is
    // 0, so that erase is harmless.
    tag.erase(0, tag.find_first_not_of(" \t"));
    tag.erase(tag.find_last_not_of(" \t") + 1);
    if (tag.rfind("W/", 0) == 0) tag.erase(0, 2);
    if (tag == "*" || tag == "\"" + version + "\"" || tag == version) return true;
    start = comma + 1;
  }
  return false;
}

void HttpService::OnConfig(const HttpRequest& req, const Done& done) {
  // Held in one variable so that the body and the ETag come from the same version, even if the
  // configuration changes meanwhile.
  const auto snapshot = config_.Current();
  const std::string* ifNoneMatch = req.Header("If-None-Match");
  HttpResponse res = ifNoneMatch && EtagMatches(*ifNoneMatch, snapshot->version) ? HttpResponse{304, {}, "", "", false}
                                                                                 : Reply(200, snapshot->body);
  res.headers.emplace_back("ETag", "\"" + snapshot->version + "\"");
  // no-cache lets the client keep a copy but makes it ask each time; the ETag then lets that end
  // in a 304 without a body.
  res.headers.emplace_back("Cache-Control", "no-cache");
  done(std::move(res));
}

void HttpService::OnFunction(const HttpRequest& req, const Done& done) {
  // Route has checked the prefix, so the path is long enough for this substr.
  const std::string_view name = req.Path().substr(functionsPrefix.size());
  if (name != "getTimestamp") {
    done(Error(404, "unknown function"));
    return;
  }
  std::string error;
  if (!RequestValidator::ParseFunctionCall(req.body, error)) {
    done(Error(400, error));
    return;
  }
  done(Reply(200, "{\"data\":{\"time\":" + std::to_string(nowMs_()) + "}}"));
}

// The bodies are checked here, on the network thread: a refused one never takes a
// place in the storage queue.
void HttpService::OnEvents(const HttpRequest& req, const Done& done) {
  std::string error;
  auto batch = RequestValidator::ParseEvents(req.body, error);
  if (!batch) {
    done(Error(400, error));
    return;
  }
  // The batch moves into the job, since req does not live until the job runs.
  Store("Events", done, [this, batch = std::move(*batch)] {
    const StoreResult stored = store_.AddEvents(batch);
    // A client can send the same batch again after a 503: the store counts what it already has as
    // duplicates and does not keep it twice.
    if (!stored.ok) return Error(503, "storage unavailable");
    return Reply(200, nlohmann::json{{"accepted", stored.accepted}, {"duplicates", stored.duplicates}}.dump());
  });
}

void HttpService::OnCrashes(const HttpRequest& req, const Done& done) {
  std::string error;
  auto batch = RequestValidator::ParseCrashes(req.body, error);
  if (!batch) {
    done(Error(400, error));
    return;
  }
  Store("Crashes", done, [this, batch = std::move(*batch)] {
    const StoreResult stored = store_.AddCrashReports(batch);
    if (!stored.ok) return Error(503, "storage unavailable");
    return Reply(200, nlohmann::json{{"accepted", stored.accepted}, {"duplicates", stored.duplicates}}.dump());
  });
}

std::string HttpService::NewImpressionId() {
  // Several network threads can ask for an id at once, and drawing from random_ changes its state.
  std::lock_guard lock(randomMutex_);
  char id[33];
  // Two draws, each padded to 16 hex digits, make 32 characters; the 33rd place is for the closing
  // null.
  std::snprintf(id, sizeof id, "%016llx%016llx", static_cast<unsigned long long>(random_()),
                static_cast<unsigned long long>(random_()));
  return id;
}

void HttpService::OnAdLoad(const HttpRequest& req, const Done& done) {
  std::string error;
  auto load = RequestValidator::ParseAdLoad(req.body, error);
  if (!load) {
    done(Error(400, error));
    return;
  }
  // The id is made now, on the calling thread; the time is read when the job runs, so it does not
  // include the wait in the queue.
  Store("AdLoad", done, [this, load = std::move(*load), impression = NewImpressionId()] {
    const auto served = store_.ServeAd(load.installId, load.adUnitId, load.format, impression, nowMs_());
    if (!served) return Error(503, "storage unavailable");
    // Having no advert is a normal result and not a failure, so it is a 200 that carries the
    // reason.
    if (!served->fill) return Reply(200, nlohmann::json{{"fill", false}, {"error", served->error}}.dump());
    const AdCreativeRecord& c = served->creative;
    // The ordered type writes the fields in the order given here; the plain one would sort them by
    // name.
    nlohmann::ordered_json creative = {{"id", c.id},
                                       {"title", c.title},
                                       {"tagline", c.tagline},
                                       {"callToAction", c.callToAction},
                                       {"link", c.link},
                                       {"colorTop", c.colorTop},
                                       {"colorBottom", c.colorBottom},
                                       {"videoSeconds", c.videoSeconds}};
    return Reply(200, nlohmann::ordered_json{{"fill", true}, {"impressionId", served->impressionId},
                                             {"creative", creative}}.dump());
  });
}

void HttpService::OnAdEvent(const HttpRequest& req, const Done& done) {
  std::string error;
  auto event = RequestValidator::ParseAdEvent(req.body, error);
  if (!event) {
    done(Error(400, error));
    return;
  }
  Store("AdEvent", done, [this, event = std::move(*event)] {
    switch (store_.RecordAdEvent(event.installId, event.impressionId, event.kind, nowMs_())) {
      case AdEventOutcome::Recorded: return Reply(200, R"({"recorded":true})");
      // A repeat is a 200 too, so a client that resends after a lost answer does not see an error;
      // "recorded" tells the two apart.
      case AdEventOutcome::Repeated: return Reply(200, R"({"recorded":false})");
      case AdEventOutcome::UnknownImpression: return Error(404, "unknown impression");
      case AdEventOutcome::NotRewarded: return Error(400, "only a rewarded video can be watched for a reward");
      // Leaves the switch for the 503 below, the same answer the other handlers give when the
      // store fails.
      case AdEventOutcome::Failed: break;
    }
    return Error(503, "storage unavailable");
  });
}

}  // namespace quorvel
