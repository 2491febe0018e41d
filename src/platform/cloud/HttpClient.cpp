/*
 * Runs each request as a blocking call on the calling thread, with a libcurl easy handle driven by
 * its own multi handle. The multi handle is what makes cancelling possible: Perform registers it
 * in inFlight_, and Cancel wakes it from another thread. The callbacks gather body and ETag in a
 * Transfer and stop the transfer once its size cap is passed. Perform then turns the outcome into
 * a reply with either a status or an error text.
 */
#include "platform/cloud/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/base/Log.h"

namespace quorvel {
namespace {

// libcurl's global setup has to precede its other calls; call_once keeps clients created on
// several threads from running it twice.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What one transfer has read so far; the cap counts headers and body together.
struct Transfer {
  size_t cap = 0;
  size_t read = 0;
  // Lets Perform tell a refusal by the cap from other write errors.
  bool tooLarge = false;
  std::string body;
  std::string etag;
};

// Checks before counting: with a cap of 100 and 90 read, 10 more bytes pass and 11 set tooLarge.
bool Take(Transfer& t, size_t n) {
  if (t.read + n > t.cap) {
    t.tooLarge = true;
    return false;
  }
  t.read += n;
  return true;
}

// libcurl may deliver the body in many pieces. Returning anything other than n aborts the
// transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (!Take(t, n)) return 0;  // libcurl ends the transfer with a write error
  t.body.append(data, n);
  return n;
}

// Called once for each complete header line, line ending included.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (!Take(t, n)) return 0;
  std::string line(data, n);
  // A new status line (an interim answer, a proxy's CONNECT) starts a new set of headers.
  if (line.rfind("HTTP/", 0) == 0) t.etag.clear();
  // Header names ignore case, so the five characters of "etag:" are compared in lower case.
  std::string lower = line.substr(0, 5);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "etag:") {
    // Blanks and the line ending are trimmed but the quotes stay: a header of ETag: "abc" stores
    // "abc" with its quotes.
    std::string value = line.substr(5);
    const size_t first = value.find_first_not_of(" \t");
    const size_t last = value.find_last_not_of(" \t\r\n");
    t.etag = first == std::string::npos ? "" : value.substr(first, last - first + 1);
  }
  return n;
}

struct EasyDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiDeleter {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

HttpClient::HttpClient(std::string baseUrl, HttpClientOptions options)
    : baseUrl_(std::move(baseUrl)), options_(std::move(options)) {
  while (baseUrl_.size() > 1 && baseUrl_.back() == '/') baseUrl_.pop_back();
  GlobalInit();
}

// Cancel signals but does not wait, so calls running on other threads must have returned before
// the client is destroyed.
HttpClient::~HttpClient() { Cancel(); }

HttpReply HttpClient::Get(const std::string& path, const std::vector<std::string>& headers) {
  return Perform("GET", path, "", headers);
}

HttpReply HttpClient::Post(const std::string& path, const std::string& jsonBody,
                           const std::vector<std::string>& headers) {
  std::vector<std::string> all{"Content-Type: application/json"};
  all.insert(all.end(), headers.begin(), headers.end());
  return Perform("POST", path, jsonBody, std::move(all));
}

// The flag is set under the mutex Register uses, so a request either sees it and does not start,
// or is already in inFlight_ and gets woken. Nothing resets the flag.
void HttpClient::Cancel() {
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  for (void* multi : inFlight_) curl_multi_wakeup(static_cast<CURLM*>(multi));
}

bool HttpClient::Register(void* multi) {
  std::lock_guard lock(mutex_);
  if (cancelled_) return false;
  inFlight_.push_back(multi);
  return true;
}

// Must run before the multi handle is freed, otherwise Cancel could wake a dead one.
void HttpClient::Unregister(void* multi) {
  std::lock_guard lock(mutex_);
  inFlight_.erase(std::remove(inFlight_.begin(), inFlight_.end(), multi), inFlight_.end());
}

HttpReply HttpClient::Perform(const std::string& method, const std::string& path, const std::string& body,
                              std::vector<std::string> headers) {
  HttpReply reply;
  const std::string what = method + " " + path;
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) {
    reply.error = "cannot start a request";
    Log("[HttpClient][Perform] " + what + ": " + reply.error);
    return reply;
  }
  Transfer t;
  t.cap = options_.maxAnswerBytes;
  // Without "Expect:" a larger body would wait for a "100 Continue" first.
  headers.push_back("Expect:");
  std::unique_ptr<curl_slist, ListDeleter> list;
  for (const std::string& h : headers) {
    // A failed append returns null and leaves the old list intact and owned. On success the grown
    // list contains the old one, so ownership is released before reset, which would otherwise free
    // it.
    curl_slist* grown = curl_slist_append(list.get(), h.c_str());
    if (!grown) break;
    (void)list.release();
    list.reset(grown);
  }
  char errorText[CURL_ERROR_SIZE] = {0};
  CURL* e = easy.get();
  const std::string url = baseUrl_ + path;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
  // Refuses an answer whose announced length is too big; the count in Take covers those that
  // announce none.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxAnswerBytes));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 demands that the certificate match the host name.
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options_.caFile.c_str());
  curl_easy_setopt(e, CURLOPT_USERAGENT, "quorvel/" QUORVEL_VERSION);
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, list.get());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
  if (method == "POST") {
    // The explicit size lets the body contain zero bytes. libcurl does not copy POSTFIELDS, so
    // body has to outlive the transfer, as it does here.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, body.data());
  }

  if (!Register(multi.get())) {
    reply.error = "cancelled";
    return reply;
  }
  curl_multi_add_handle(multi.get(), e);
  CURLcode result = CURLE_OK;
  // Separates a transfer that ran to its end from a loop left early, where result would still read
  // CURLE_OK.
  bool finished = false;
  while (!cancelled_) {
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
    if (running == 0) {
      // The message is lost once the easy handle is removed, so its result is copied out here.
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left))
        if (msg->msg == CURLMSG_DONE) result = msg->data.result, finished = true;
      break;
    }
    // Woken early by Cancel; libcurl's own timers (the deadline) shorten the wait too.
    if (curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr) != CURLM_OK) break;
  }
  curl_multi_remove_handle(multi.get(), e);
  Unregister(multi.get());

  // Tested first, because a refusal by the callbacks would otherwise surface as a plain write
  // error.
  if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    reply.error = "answer larger than " + std::to_string(options_.maxAnswerBytes) + " bytes";
    Log("[HttpClient][Perform] " + what + ": answer larger than " + std::to_string(options_.maxAnswerBytes) +
        " bytes refused");
    return reply;
  }
  if (!finished) {
    reply.error = cancelled_ ? "cancelled" : "request failed";
    return reply;
  }
  if (result != CURLE_OK) {
    reply.error = errorText[0] ? errorText : curl_easy_strerror(result);
    return reply;
  }
  // HTTP errors are answers too: a 404 gives status 404 with its body and an empty error.
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  reply.status = static_cast<int>(status);
  reply.body = std::move(t.body);
  reply.etag = std::move(t.etag);
  return reply;
}

}  // namespace quorvel
