/*
 * Imitates an ad network without any connection. Load settles the outcome and the creative on the
 * caller's thread, then the worker waits out the latency and runs the completion. The same worker
 * runs Initialize and Deliver jobs, so a sleeping load holds up events queued behind it. mutex_
 * guards the generator and the catalogue position.
 */
#include "platform/adnetwork/SimulatedAdNetwork.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/cloud/WorkerThread.h"

namespace quorvel {

// random_ reads settings_.seed, so settings_ must stay declared before it; the same seed repeats
// the same sequence of draws.
SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed), worker_(std::make_unique<WorkerThread>("ads")) {}

SimulatedAdNetwork::~SimulatedAdNetwork() { worker_.reset(); }

const std::vector<AdCreative>& SimulatedAdNetwork::Catalogue() {
  static const std::vector<AdCreative> catalogue = {
      {"hexa-drift", "Hexa Drift", "Slide the hexagons home. 300 calm levels.", "Play now",
       "https://quorvel.example.org/games/hexa-drift", 0x4DAF7C, 0x1E5E48, 15, ""},
      {"tilewise", "Tilewise", "One tile, one move, one perfect board.", "Install",
       "https://quorvel.example.org/games/tilewise", 0x5D5F84, 0x24264A, 15, ""},
      {"paper-lanterns", "Paper Lanterns", "Light the night, lantern by lantern.", "Play free",
       "https://quorvel.example.org/games/paper-lanterns", 0xEF6C43, 0x7A2A14, 15, ""},
      {"dotline", "Dotline", "Join the dots before the tide comes in.", "Get it",
       "https://quorvel.example.org/games/dotline", 0x3F8FD2, 0x173A66, 15, ""},
  };
  return catalogue;
}

bool SimulatedAdNetwork::Roll(double rate) {
  // The two ends return without a draw, so they are exact and leave the random sequence where it
  // was. Between them, a rate of 0.25 succeeds on a draw of 0.1 and fails on 0.6.
  if (rate >= 1.0) return true;
  if (rate <= 0.0) return false;
  std::lock_guard lock(mutex_);
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < rate;
}

void SimulatedAdNetwork::Initialize(std::function<void()> done) {
  worker_->Post([done = std::move(done)] {
    if (done) done();
  });
}

void SimulatedAdNetwork::Load(AdFormat, const std::string& adUnitId, LoadDone done) {
  const auto& units = settings_.noFillUnits;
  // A listed unit short-circuits the test and uses up no draw.
  const bool fill = std::find(units.begin(), units.end(), adUnitId) == units.end() && Roll(settings_.fillRate);
  AdCreative creative;
  {
    std::lock_guard lock(mutex_);
    // The position moves on even when the load will not fill; with four entries, the fifth load
    // gets the first again.
    creative = Catalogue()[next_++ % Catalogue().size()];
  }
  creative.videoSeconds = settings_.videoSeconds;
  const int latency = settings_.latencyMs;
  const std::string failure = settings_.failureText;
  worker_->Post([done = std::move(done), fill, creative, latency, failure] {
    if (latency > 0) std::this_thread::sleep_for(std::chrono::milliseconds(latency));
    if (!done) return;
    if (fill) {
      done(creative, "");
    } else {
      done(std::nullopt, failure);
    }
  });
}

std::string SimulatedAdNetwork::ShowFailure(AdFormat) {
  return Roll(settings_.showFailureRate) ? "The advert could not be shown" : "";
}

void SimulatedAdNetwork::Deliver(std::function<void()> event) { worker_->Post(std::move(event)); }

void SimulatedAdNetwork::Flush() { worker_->Drain(); }

}  // namespace quorvel
