#pragma once
// Where adverts come from: the simulated network (offline) or house adverts of the
// backend server. Loads complete and events are delivered on the network's own
// thread, as a real SDK does; nothing here touches game state or widgets.
#include <functional>
#include <optional>
#include <string>

#include "platform/adnetwork/AdTypes.h"

namespace quorvel {

class AdNetwork {
 public:
  using LoadDone = std::function<void(std::optional<AdCreative> creative, std::string error)>;

  virtual ~AdNetwork() = default;
  virtual const char* Name() const = 0;
  virtual void Initialize(std::function<void()> done) = 0;
  // done runs on the network's thread: a creative, or none and the error text.
  virtual void Load(AdFormat format, const std::string& adUnitId, LoadDone done) = 0;
  // The error text when showing this format fails now, "" when it may show.
  virtual std::string ShowFailure(AdFormat format) = 0;
  virtual void Report(AdFormat format, const std::string& adUnitId, const AdCreative& creative, AdReport report) = 0;
  // Runs an event on the network's thread.
  virtual void Deliver(std::function<void()> event) = 0;
  // Waits for the work handed over so far (shutdown, tests).
  virtual void Flush() = 0;
};

}  // namespace quorvel
