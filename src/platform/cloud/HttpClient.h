#pragma once
// The game's HTTP client, on libcurl: HTTP and HTTPS only, certificates checked
// (against the system's store, or a CA file), the user's proxy settings
// (http_proxy, https_proxy, no_proxy), a total deadline per request whatever the
// server trickles, and answers capped in size. A request blocks the worker thread
// that makes it, never a frame. Cancel ends every request in flight at once and
// refuses new ones, so a shutdown never waits on a server. Thread-safe.
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/WireLimits.h"

namespace quorvel {

struct HttpClientOptions {
  std::chrono::milliseconds connectTimeout{2000};
  // From the first byte sent to the last byte read.
  std::chrono::milliseconds totalTimeout{5000};
  size_t maxAnswerBytes = WireLimits::maxAnswerBytes;
  // PEM certificates to trust instead of the system's; "" for the system's.
  std::string caFile;
};

struct HttpReply {
  int status = 0;  // 0: no answer (no connection, timed out, too large, cancelled)
  std::string body;
  std::string etag;
  std::string error;  // why there is no answer
};

class HttpClient {
 public:
  // `baseUrl`: "http(s)://host[:port]" without a trailing "/".
  explicit HttpClient(std::string baseUrl, HttpClientOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  HttpReply Get(const std::string& path, const std::vector<std::string>& headers = {});
  HttpReply Post(const std::string& path, const std::string& jsonBody, const std::vector<std::string>& headers = {});
  void Cancel();
  bool cancelled() const { return cancelled_; }
  const std::string& baseUrl() const { return baseUrl_; }
  const HttpClientOptions& options() const { return options_; }

 private:
  HttpReply Perform(const std::string& method, const std::string& path, const std::string& body,
                    std::vector<std::string> headers);
  // False when cancelled: the request must not start.
  bool Register(void* multi);
  void Unregister(void* multi);

  std::string baseUrl_;
  HttpClientOptions options_;
  std::atomic<bool> cancelled_{false};
  std::mutex mutex_;
  std::vector<void*> inFlight_;  // the multi handles of the requests running now
};

}  // namespace quorvel
