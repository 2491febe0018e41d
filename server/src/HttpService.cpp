/*
 * Turns HTTP requests into calls on the event store, the config source and the rate limiter, and
 * their results into JSON answers. A request first meets OnPreRouting, which can refuse it from
 * its headers alone; then the first matching route runs its handler inside Guard, and a POST body
 * is collected by ReadBody before the handler sees it. Handlers parse through RequestValidator and
 * map the store's outcome to a status, with 503 kept for a store that failed. Bind has to succeed
 * before Listen, which serves on the thread pool until Stop.
 */
#include "HttpService.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <regex>
#include <nlohmann/json.hpp>

#include "RequestValidator.h"
#include "ServerLog.h"

namespace quorvel {

namespace {

const char* const jsonType = "application/json";

// Which methods each known path takes; any other method there is a 405.
struct PathMethods {
  // An expression that must match the whole path: /v1/health does not cover /v1/health/x.
  const char* pattern;
  const char* allow;
};
// A route added in Route() needs a row here as well, or a wrong method on its path is answered
// with 404 instead of 405.
const PathMethods knownPaths[] = {
    {"/v1/health", "GET"}, {"/v1/config", "GET"}, {"/v1/events", "POST"},
    {"/v1/crashes", "POST"}, {"/v1/functions/[^/]+", "POST"}, {"/v1/ads/load", "POST"}, {"/v1/ads/events", "POST"},
};

// Fills error answers that arrive without a body. A status not listed falls back by class: 500
// gives "internal error", 416 gives "request failed".
const char* ReasonOf(int status) {
  switch (status) {
    case 400: return "bad request";
    case 404: return "not found";
    case 405: return "method not allowed";
    case 408: return "request timeout";
    case 413: return "request body too large";
    case 414: return "request URI too long";
    case 429: return "too many requests";
    case 503: return "storage unavailable";
    default: return status >= 500 ? "internal error" : "request failed";
  }
}

}  // namespace

HttpService::HttpService(EventStore& store, ConfigSource& config, RateLimiter& limiter, int threads, NowMs nowMs)
    : store_(store), config_(config), limiter_(limiter), nowMs_(std::move(nowMs)) {
  // httplib calls this factory when it starts listening, after the constructor has returned, so
  // the thread count is captured by value. httplib owns the pool it gets.
  server_.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  // httplib's default is SO_REUSEPORT, which lets a second process share the port
  // unnoticed. SO_REUSEADDR alone still allows a quick restart.
  server_.set_socket_options([](socket_t sock) {
    const int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // Headers and body go out in two writes; with Nagle the second waits for a delayed ACK.
  server_.set_tcp_nodelay(true);
  // The same limit that OnPreRouting and ReadBody apply, so a body accepted by one is not refused
  // by another.
  server_.set_payload_max_length(RequestValidator::maxBodyBytes);
  // A connection holds its worker thread while it is open. These limits give the thread back when
  // a client stalls for five seconds, stays idle for two, or has sent 1000 requests.
  server_.set_read_timeout(5, 0);
  server_.set_write_timeout(5, 0);
  server_.set_keep_alive_timeout(2);
  server_.set_keep_alive_max_count(1000);
  Route();
}

void HttpService::Reply(httplib::Response& res, int status, const std::string& json) {
  res.status = status;
  res.set_content(json, jsonType);
}

// The message goes through the JSON library, so quotes and control characters in it are escaped:
// "not found" becomes {"error":"not found"}.
void HttpService::Error(httplib::Response& res, int status, const std::string& message) {
  Reply(res, status, nlohmann::json{{"error", message}}.dump());
}

// Turns whatever a handler throws into a 500. The exception text goes only to the log, under op;
// the client sees a fixed message. Status and body set before the throw are replaced, headers set
// before it stay.
bool HttpService::Guard(const char* op, httplib::Response& res, const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (const std::exception& e) {
    LogLine(std::string("[HttpService][") + op + "] Exception: " + e.what());
  } catch (...) {
    LogLine(std::string("[HttpService][") + op + "] Unknown exception");
  }
  Error(res, 500, "internal error");
  return false;
}

void HttpService::Route() {
  server_.set_pre_routing_handler([this](const auto& req, auto& res) { return OnPreRouting(req, res); });
  server_.Get("/v1/health", [this](const auto&, auto& res) { Guard("Health", res, [&] { OnHealth(res); }); });
  server_.Get("/v1/config", [this](const auto& req, auto& res) { Guard("Config", res, [&] { OnConfig(req, res); }); });
  // The group in parentheses is what OnFunction reads as matches[1].
  PostWithBody("/v1/functions/([^/]+)", "Function", &HttpService::OnFunction);
  PostWithBody("/v1/events", "Events", &HttpService::OnEvents);
  PostWithBody("/v1/crashes", "Crashes", &HttpService::OnCrashes);
  PostWithBody("/v1/ads/load", "AdLoad", &HttpService::OnAdLoad);
  PostWithBody("/v1/ads/events", "AdEvent", &HttpService::OnAdEvent);
  // Must come after the routes above: httplib tries handlers in the order they were registered,
  // and the ".*" patterns in here would take every request.
  RouteMethodErrors();
  // Every error answer, also httplib's own (400, 404, 414), carries a JSON body.
  server_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // httplib also calls this for the 4xx and 5xx answers our handlers wrote. Those have a body
    // already and keep their own message.
    if (res.body.empty()) Error(res, res.status, ReasonOf(res.status));
  });
  // A second net for what is thrown outside Guard: the pre-routing check and the fallback routes
  // do not run inside it.
  server_.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    LogLine("[HttpService][Route] Exception in a handler");
    Error(res, 500, "internal error");
  });
}

// Bodies are read through our own reader: httplib's length limit does not cover
// chunked bodies, ours does.
void HttpService::PostWithBody(const char* pattern, const char* op, BodyHandler handler) {
  // The lambda keeps op as a bare pointer for as long as the server lives, so it has to be a
  // string literal or something equally long-lived.
  server_.Post(pattern, [this, op, handler](const httplib::Request& req, httplib::Response& res,
                                            const httplib::ContentReader& reader) {
    Guard(op, res, [&] {
      std::string body;
      // When ReadBody returns false it has already written the error answer, so the handler must
      // not run.
      if (ReadBody(reader, res, body)) (this->*handler)(req, body, res);
    });
  });
}

// Collects the body piece by piece. The size is checked before each append, so body never grows
// past the limit, while a body of exactly maxBodyBytes still passes.
bool HttpService::ReadBody(const httplib::ContentReader& reader, httplib::Response& res, std::string& body) {
  bool tooLarge = false;
  const bool read = reader([&](const char* data, size_t length) {
    if (body.size() + length > RequestValidator::maxBodyBytes) {
      // Returning false stops httplib's reading and makes read false too. The flag is what tells a
      // body over the limit (413) from a transfer that broke off (400).
      tooLarge = true;
      return false;
    }
    body.append(data, length);
    return true;
  });
  if (read && !tooLarge) return true;
  // What is left of the body is never read: this connection cannot carry another request.
  res.set_header("Connection", "close");
  Error(res, tooLarge ? 413 : 400, tooLarge ? "request body too large" : "request body could not be read");
  return false;
}

// Answers what no earlier route took: GET /v1/events gets 405 with "Allow: POST", GET /v1/other
// gets 404.
void HttpService::RouteMethodErrors() {
  const auto fallback = [](const httplib::Request& req, httplib::Response& res) {
    // Compiled once, on the first request that lands here. The language makes that initialisation
    // thread-safe, and afterwards the workers only read the list.
    static const std::vector<std::pair<std::regex, std::string>> paths = [] {
      std::vector<std::pair<std::regex, std::string>> compiled;
      for (const auto& known : knownPaths) compiled.emplace_back(std::regex(known.pattern), known.allow);
      return compiled;
    }();
    for (const auto& [pattern, allow] : paths) {
      if (std::regex_match(req.path, pattern)) {
        res.set_header("Allow", allow);
        Error(res, 405, "method not allowed");
        return;
      }
    }
    Error(res, 404, "not found");
  };
  // Methods with a body get a reader handler that never reads it, and close the connection.
  const auto unread = [fallback](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader&) {
    // The body stays in the socket; on a kept connection its bytes would be taken for the start of
    // the next request.
    res.set_header("Connection", "close");
    fallback(req, res);
  };
  // httplib sends HEAD requests through the Get handlers too.
  server_.Get(".*", fallback);
  server_.Options(".*", fallback);
  server_.Post(".*", unread);
  server_.Put(".*", unread);
  server_.Patch(".*", unread);
  server_.Delete(".*", unread);
}

// A missing header counts as length 0, which callers can tell from the nullopt of an unreadable
// one.
std::optional<uint64_t> HttpService::ContentLengthOf(const httplib::Request& req) {
  if (!req.has_header("Content-Length")) return 0;
  const std::string text = req.get_header_value("Content-Length");
  uint64_t length = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
  // The whole text must be digits: "12" gives 12, "12x" stops before the end, "-1" and an empty
  // value do not parse, and a number beyond 64 bits is out of range.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return length;
}

// Runs before any body is read: refusals here cost nothing but the headers.
httplib::Server::HandlerResponse HttpService::OnPreRouting(const httplib::Request& req, httplib::Response& res) {
  // Asked before anything else, for every path, health checks included. The key is the address of
  // the connection's peer, so clients behind one address share it.
  if (!limiter_.Allow(req.remote_addr)) {
    const double wait = limiter_.RetryAfterSeconds(req.remote_addr);
    // The header takes whole seconds. Rounding up keeps a client from returning too early: 2.3
    // becomes 3, and 0 is raised to 1.
    res.set_header("Retry-After", std::to_string(std::max(1, static_cast<int>(std::ceil(wait)))));
    res.set_header("Connection", "close");
    Error(res, 429, "too many requests");
    return httplib::Server::HandlerResponse::Handled;
  }
  const auto length = ContentLengthOf(req);
  // A chunked body has no Content-Length, hence the look at Transfer-Encoding. Testing !length
  // first also keeps *length from being read when it is empty.
  const bool hasBody = req.has_header("Transfer-Encoding") || !length || *length > 0;
  const bool takesBody = req.method == "POST" || req.method == "PUT" || req.method == "PATCH" || req.method == "DELETE";
  // The order matters, since the later tests dereference length. A GET with Content-Length 5 ends
  // as "no body expected" and 400; a POST one byte over the limit gets 413.
  const char* refusal = !length                                       ? "bad Content-Length"
                        : *length > RequestValidator::maxBodyBytes    ? "request body too large"
                        : hasBody && !takesBody                       ? "no body expected"
                                                                      : nullptr;
  if (!refusal) return httplib::Server::HandlerResponse::Unhandled;
  res.set_header("Connection", "close");
  Error(res, length && *length > RequestValidator::maxBodyBytes ? 413 : 400, refusal);
  return httplib::Server::HandlerResponse::Handled;
}

void HttpService::OnHealth(httplib::Response& res) { Reply(res, 200, R"({"status":"ok"})"); }

// Walks the comma-separated list. With version b and the header "a", W/"b", the first tag fails,
// the second is trimmed, loses its W/ and matches. A star matches whatever the version is, and the
// bare version without quotes is accepted too.
bool HttpService::EtagMatches(const std::string& ifNoneMatch, const std::string& version) {
  size_t start = 0;
  // After the last tag comma equals the size, so start becomes size + 1 and the loop ends.
  while (start <= ifNoneMatch.size()) {
    const size_t comma = std::min(ifNoneMatch.find(',', start), ifNoneMatch.size());
    std::string tag = ifNoneMatch.substr(start, comma - start);
    // For a tag of blanks only, the first erase gets npos and empties it; in the second npos + 1
    // wraps to 0, which is still in range.
    tag.erase(0, tag.find_first_not_of(" \t"));
    tag.erase(tag.find_last_not_of(" \t") + 1);
    if (tag.rfind("W/", 0) == 0) tag.erase(0, 2);
    if (tag == "*" || tag == "\"" + version + "\"" || tag == version) return true;
    start = comma + 1;
  }
  return false;
}

void HttpService::OnConfig(const httplib::Request& req, httplib::Response& res) {
  // Taken once, so the ETag and the body describe the same configuration even if it is replaced
  // meanwhile.
  const auto snapshot = config_.Current();
  res.set_header("ETag", "\"" + snapshot->version + "\"");
  // Clients may keep a copy but must ask again before using it; an unchanged version then costs a
  // 304 without a body.
  res.set_header("Cache-Control", "no-cache");
  if (req.has_header("If-None-Match") && EtagMatches(req.get_header_value("If-None-Match"), snapshot->version)) {
    res.status = 304;
    return;
  }
  Reply(res, 200, snapshot->body);
}

void HttpService::OnFunction(const httplib::Request& req, const std::string& body, httplib::Response& res) {
  const std::string name = req.matches.size() > 1 ? req.matches[1].str() : std::string();
  // Checked before the body is parsed, so an unknown name is a 404 whatever was sent with it.
  if (name != "getTimestamp") {
    Error(res, 404, "unknown function");
    return;
  }
  std::string error;
  if (!RequestValidator::ParseFunctionCall(body, error)) {
    Error(res, 400, error);
    return;
  }
  Reply(res, 200, nlohmann::json{{"data", {{"time", nowMs_()}}}}.dump());
}

void HttpService::OnEvents(const httplib::Request&, const std::string& body, httplib::Response& res) {
  std::string error;
  const auto batch = RequestValidator::ParseEvents(body, error);
  if (!batch) {
    Error(res, 400, error);
    return;
  }
  // Duplicates are no error: a client that resends a batch of 5 of which 2 were kept gets 200 with
  // accepted 3 and duplicates 2, and can drop the batch.
  const StoreResult stored = store_.AddEvents(*batch);
  if (!stored.ok) {
    Error(res, 503, "storage unavailable");
    return;
  }
  Reply(res, 200, nlohmann::json{{"accepted", stored.accepted}, {"duplicates", stored.duplicates}}.dump());
}

void HttpService::OnCrashes(const httplib::Request&, const std::string& body, httplib::Response& res) {
  std::string error;
  const auto batch = RequestValidator::ParseCrashes(body, error);
  if (!batch) {
    Error(res, 400, error);
    return;
  }
  const StoreResult stored = store_.AddCrashReports(*batch);
  if (!stored.ok) {
    Error(res, 503, "storage unavailable");
    return;
  }
  Reply(res, 200, nlohmann::json{{"accepted", stored.accepted}, {"duplicates", stored.duplicates}}.dump());
}

// Two 64-bit draws written as 16 hex digits each, 32 in all, plus the terminating zero. The lock
// is needed because each draw changes the generator that all workers share.
std::string HttpService::NewImpressionId() {
  std::lock_guard lock(randomMutex_);
  char id[33];
  std::snprintf(id, sizeof id, "%016llx%016llx", static_cast<unsigned long long>(random_()),
                static_cast<unsigned long long>(random_()));
  return id;
}

void HttpService::OnAdLoad(const httplib::Request&, const std::string& body, httplib::Response& res) {
  std::string error;
  const auto load = RequestValidator::ParseAdLoad(body, error);
  if (!load) {
    Error(res, 400, error);
    return;
  }
  const auto served = store_.ServeAd(load->installId, load->adUnitId, load->format, NewImpressionId(), nowMs_());
  if (!served) {
    Error(res, 503, "storage unavailable");
    return;
  }
  // No advert is a normal answer, sent as 200 with a reason.
  if (!served->fill) {
    Reply(res, 200, nlohmann::json{{"fill", false}, {"error", served->error}}.dump());
    return;
  }
  const AdCreativeRecord& c = served->creative;
  // ordered_json keeps the fields as written here; the plain json type would sort them by name.
  nlohmann::ordered_json creative = {{"id", c.id},
                                     {"title", c.title},
                                     {"tagline", c.tagline},
                                     {"callToAction", c.callToAction},
                                     {"link", c.link},
                                     {"colorTop", c.colorTop},
                                     {"colorBottom", c.colorBottom},
                                     {"videoSeconds", c.videoSeconds}};
  Reply(res, 200,
        nlohmann::ordered_json{{"fill", true}, {"impressionId", served->impressionId}, {"creative", creative}}.dump());
}

void HttpService::OnAdEvent(const httplib::Request&, const std::string& body, httplib::Response& res) {
  std::string error;
  const auto event = RequestValidator::ParseAdEvent(body, error);
  if (!event) {
    Error(res, 400, error);
    return;
  }
  // A repeated event is also a 200, so a client may resend after a lost answer. Failed leaves the
  // switch for the 503 below it.
  switch (store_.RecordAdEvent(event->installId, event->impressionId, event->kind, nowMs_())) {
    case AdEventOutcome::Recorded: Reply(res, 200, R"({"recorded":true})"); return;
    case AdEventOutcome::Repeated: Reply(res, 200, R"({"recorded":false})"); return;
    case AdEventOutcome::UnknownImpression: Error(res, 404, "unknown impression"); return;
    case AdEventOutcome::NotRewarded: Error(res, 400, "only a rewarded video can be watched for a reward"); return;
    case AdEventOutcome::Failed: break;
  }
  Error(res, 503, "storage unavailable");
}

int HttpService::Bind(const std::string& host, int port, std::string& error) {
  // Cleared so that an older failure is not reported as the cause. If httplib fails without
  // setting it, the last of the texts below is used.
  errno = 0;
  const int bound = port == 0 ? server_.bind_to_any_port(host) : (server_.bind_to_port(host, port) ? port : -1);
  if (bound > 0) return bound;
  // httplib says only yes or no; errno of its last call tells the usual causes apart.
  const int cause = errno;
  const char* why = cause == EADDRINUSE      ? "the address is already in use"
                    : cause == EADDRNOTAVAIL ? "the address is not on this machine"
                    : cause == EACCES        ? "permission denied"
                                             : "not an address to listen on";
  error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + why;
  return -1;
}

// Blocks the calling thread, so Stop has to be called from another one.
bool HttpService::Listen() { return server_.listen_after_bind(); }

void HttpService::Stop() { server_.stop(); }

}  // namespace quorvel
