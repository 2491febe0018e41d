#pragma once
// House adverts from quorvel-server: a load asks the server for a creative of the ad
// unit (or no fill), and impressions, clicks and rewarded views go back to it. Every
// request runs on the network's thread with a total deadline and a capped answer,
// never on a frame; its end cancels what is still in flight.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/adnetwork/AdNetwork.h"
#include "platform/cloud/HttpClient.h"

namespace quorvel {

class WorkerThread;

class HouseAdNetwork : public AdNetwork {
 public:
  // `baseUrl` already checked ("http://host:port"); the install id is the one the
  // analytics events carry.
  HouseAdNetwork(std::string baseUrl, const std::filesystem::path& dataDir, HttpClientOptions http = {});
  ~HouseAdNetwork() override;

  const char* Name() const override { return "house"; }
  void Initialize(std::function<void()> done) override;
  void Load(AdFormat format, const std::string& adUnitId, LoadDone done) override;
  std::string ShowFailure(AdFormat) override { return ""; }
  void Report(AdFormat format, const std::string& adUnitId, const AdCreative& creative, AdReport report) override;
  void Deliver(std::function<void()> event) override;
  void Flush() override;

  const std::string& installId() const { return installId_; }
  // The creative of a load's answer, or none and the reason in `error`.
  static std::optional<AdCreative> ParseLoadAnswer(const std::string& body, std::string& error);
  // How long Flush waits for a request in flight before cancelling it.
  static constexpr std::chrono::milliseconds kFlushLimit{200};

 private:
  HttpClient http_;
  std::string installId_;
  std::unique_ptr<WorkerThread> worker_;
  // Events never wait behind a request on its way to the server.
  std::unique_ptr<WorkerThread> events_;
};

}  // namespace quorvel
