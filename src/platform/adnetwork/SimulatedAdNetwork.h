#pragma once
// The offline ad network: loads fill or fail as its settings say, after their
// latency, on a worker thread; the adverts are cross-promotions of the maker's games.
#include <memory>
#include <mutex>
#include <random>

#include "platform/adnetwork/AdNetwork.h"
#include "platform/adnetwork/SimulatedAdSettings.h"

namespace quorvel {

class WorkerThread;

class SimulatedAdNetwork : public AdNetwork {
 public:
  explicit SimulatedAdNetwork(SimulatedAdSettings settings);
  ~SimulatedAdNetwork() override;

  const char* Name() const override { return "simulated"; }
  void Initialize(std::function<void()> done) override;
  void Load(AdFormat format, const std::string& adUnitId, LoadDone done) override;
  std::string ShowFailure(AdFormat format) override;
  void Report(AdFormat, const std::string&, const AdCreative&, AdReport) override {}
  void Deliver(std::function<void()> event) override;
  void Flush() override;

  // The house catalogue every network draws from.
  static const std::vector<AdCreative>& Catalogue();

 private:
  bool Roll(double rate);

  SimulatedAdSettings settings_;
  std::mutex mutex_;
  std::mt19937_64 random_;
  size_t next_ = 0;
  std::unique_ptr<WorkerThread> worker_;
};

}  // namespace quorvel
