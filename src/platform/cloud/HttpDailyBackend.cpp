/*
 * Runs each daily request as a blocking call on one worker thread, so requests go out one at a
 * time in posting order and done is called on that worker, not on the thread that asked.
 */
#include "platform/cloud/HttpDailyBackend.h"

#include <vector>

#include "platform/cloud/HttpClient.h"
#include "platform/cloud/WorkerThread.h"

namespace quorvel {

HttpDailyBackend::HttpDailyBackend(HttpClient& http)
    : http_(http), worker_(std::make_unique<WorkerThread>("daily")) {}

// Ending worker_ runs the jobs still queued, and those use http_.
HttpDailyBackend::~HttpDailyBackend() = default;

void HttpDailyBackend::Post(const std::string& path, const std::string& body, const std::string& signature, Done done) {
  worker_->Post([this, path, body, signature, done = std::move(done)] {
    std::vector<std::string> headers;
    if (!signature.empty()) headers.push_back(std::string(kSignatureHeader) + ": " + signature);
    const HttpReply r = http_.Post(path, body, headers);
    done(Reply{r.status, r.body});
  });
}

void HttpDailyBackend::Get(const std::string& pathAndQuery, Done done) {
  worker_->Post([this, pathAndQuery, done = std::move(done)] {
    const HttpReply r = http_.Get(pathAndQuery);
    done(Reply{r.status, r.body});
  });
}

}  // namespace quorvel
