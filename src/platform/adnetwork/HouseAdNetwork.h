#pragma once
// House adverts from quorvel-server: a load asks the server for a creative of the ad
// unit (or no fill), and impressions, clicks and rewarded views go back to it. Every
// request runs on the network's thread with short timeouts, never on a frame.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/adnetwork/AdNetwork.h"

namespace quorvel {

class WorkerThread;

class HouseAdNetwork : public AdNetwork {
 public:
  // `baseUrl` already checked ("http://host:port"); the install id is the one the
  // analytics events carry.
  HouseAdNetwork(std::string baseUrl, const std::filesystem::path& dataDir);
  ~HouseAdNetwork() override;

  const char* Name() const override { return "house"; }
  void Initialize(std::function<void()> done) override;
  void Load(AdFormat format, const std::string& adUnitId, LoadDone done) override;
  std::string ShowFailure(AdFormat) override { return ""; }
  void Report(AdFormat format, const std::string& adUnitId, const AdCreative& creative, AdReport report) override;
  void Deliver(std::function<void()> event) override;
  void Flush() override;

  const std::string& installId() const { return installId_; }

 private:
  struct Reply {
    int status = 0;  // 0: no answer
    std::string body;
  };
  Reply Post(const std::string& path, const std::string& body) const;

  std::string baseUrl_;
  std::string installId_;
  std::unique_ptr<WorkerThread> worker_;
  // Events never wait behind a request on its way to the server.
  std::unique_ptr<WorkerThread> events_;
};

}  // namespace quorvel
