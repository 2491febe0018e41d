#pragma once
// The daily challenge's requests to the project's server, on a worker of their own so
// that neither the configuration nor the shop's clock waits behind them. The client's
// deadline and size cap bound every request; a cancelled client answers at once.
#include <memory>
#include <string>

#include "platform/cloud/DailyBackend.h"

namespace quorvel {

class HttpClient;
class WorkerThread;

class HttpDailyBackend : public DailyBackend {
 public:
  static constexpr const char* kSignatureHeader = "X-Quorvel-Signature";

  // http must outlive this.
  explicit HttpDailyBackend(HttpClient& http);
  ~HttpDailyBackend() override;

  bool Online() const override { return true; }
  void Post(const std::string& path, const std::string& body, const std::string& signature, Done done) override;
  void Get(const std::string& pathAndQuery, Done done) override;

 private:
  HttpClient& http_;
  std::unique_ptr<WorkerThread> worker_;
};

}  // namespace quorvel
