#pragma once
// An ad network whose loads wait until the test answers them, and whose events are
// held until the test delivers them, so that every order of events can be played.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/adnetwork/AdNetwork.h"

namespace quorvel::testing_ads {

class ScriptedAdNetwork : public AdNetwork {
 public:
  struct PendingLoad {
    AdFormat format;
    std::string adUnitId;
    LoadDone done;
  };

  // The advertised game's page that every creative links to.
  std::string link = "https://quorvel.example.org/games/hexa-drift";

  const char* Name() const override { return "scripted"; }
  void Initialize(std::function<void()> done) override {
    ++initialized;
    if (done) done();
  }
  void Load(AdFormat format, const std::string& adUnitId, LoadDone done) override {
    requests.push_back({format, adUnitId});
    pending.push_back({format, adUnitId, std::move(done)});
  }
  std::string ShowFailure(AdFormat) override { return showFailure; }
  void Report(AdFormat format, const std::string&, const AdCreative& creative, AdReport report) override {
    reports.push_back(std::string(AdFormatName(format)) + ":" + AdReportName(report) + ":" + creative.id);
  }
  // Held like events of a real network's thread, until DeliverEvents.
  void Deliver(std::function<void()> event) override { events.push_back(std::move(event)); }
  void Flush() override { DeliverEvents(); }

  // Answers the oldest pending load of that format; false when there is none.
  bool Answer(AdFormat format, bool fill, const std::string& error = "No fill") {
    for (auto it = pending.begin(); it != pending.end(); ++it) {
      if (it->format != format) continue;
      PendingLoad load = std::move(*it);
      pending.erase(it);
      if (fill) {
        AdCreative c;
        c.id = "creative-" + load.adUnitId;
        c.title = "Hexa Drift";
        c.tagline = "Slide the hexagons home.";
        c.videoSeconds = videoSeconds;
        c.link = link;
        load.done(c, "");
      } else {
        load.done(std::nullopt, error);
      }
      return true;
    }
    return false;
  }
  void DeliverEvents() {
    while (!events.empty()) {
      auto e = std::move(events.front());
      events.pop_front();
      e();
    }
  }
  std::vector<std::string> UnitsRequested(AdFormat format) const {
    std::vector<std::string> out;
    for (const auto& r : requests)
      if (r.first == format) out.push_back(r.second);
    return out;
  }

  int initialized = 0;
  float videoSeconds = 5;
  std::string showFailure;
  std::vector<std::pair<AdFormat, std::string>> requests;
  std::deque<PendingLoad> pending;
  std::deque<std::function<void()>> events;
  std::vector<std::string> reports;
};

}  // namespace quorvel::testing_ads
