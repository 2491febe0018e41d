/*
 * Test doubles for the cloud backend and the phone system, plugged in through the program's own
 * registration points. CloudInstall hands a RecordingCloud to Cloud and keeps a raw pointer, so a
 * test can script answers and read what was asked. Remote config takes two steps, as with a real
 * service: a fetch copies serverValues to a waiting set, and an activation makes that set
 * readable. FakePhone registers itself on construction, and its public fields are the answers it
 * gives.
 */
#pragma once
// Stand-ins for the cloud backend and the phone system. The backend completes
// every call at once on the caller's thread and records what it was asked.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/GlobalValue.h"
#include "platform/PhoneSystem.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/CloudBackend.h"

namespace quorvel::testing {

class RecordingCloud : public CloudBackend {
 public:
  // What the service answers.
  DependencyStatus dependency = DependencyStatus::Available;
  FetchStatus fetchResult = FetchStatus::Succeeded;
  std::map<std::string, std::string> serverValues;
  // What it was asked.
  int dependencyChecks = 0;
  int fetches = 0;
  int activations = 0;
  int crashUploads = 0;
  std::vector<std::chrono::seconds> fetchExpiries;
  std::vector<std::pair<std::string, EventParameters>> events;
  std::optional<AnalyticsSettings> analytics;
  // Answers the backend's functions (unset: every call fails).
  std::function<void(const std::string& name, std::function<void(std::optional<Json>)> done)> answerFunction;

  const char* Name() const override { return "recording"; }
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
    ++dependencyChecks;
    done(dependency);
  }
  // The expiry is recorded but never honoured, so a second fetch within it still copies
  // serverValues. A failed fetch leaves the previously fetched values in place.
  void FetchRemoteConfig(std::chrono::seconds expiry, std::function<void(FetchStatus)> done) override {
    ++fetches;
    fetchExpiries.push_back(expiry);
    if (fetchResult == FetchStatus::Succeeded) fetched_ = serverValues;
    done(fetchResult);
  }
  // Reports success even when nothing was fetched. Changes to serverValues stay invisible to
  // GetRemoteValue until a fetch and then an activation have run.
  void ActivateRemoteConfig(std::function<void(bool)> done) override {
    ++activations;
    active_ = fetched_;
    done(true);
  }
  // A missing key and a key with an empty value both give "".
  std::string GetRemoteValue(const std::string& key) override {
    auto it = active_.find(key);
    return it == active_.end() ? "" : it->second;
  }
  void CallFunction(const std::string& name, const std::map<std::string, std::string>&,
                    std::function<void(std::optional<Json>)> done) override {
    if (answerFunction) return answerFunction(name, std::move(done));
    done(std::nullopt);
  }
  void StartAnalytics(const AnalyticsSettings& s) override { analytics = s; }
  void LogEvent(const std::string& name, const EventParameters& p) override { events.emplace_back(name, p); }
  void SendPendingCrashReports() override { ++crashUploads; }
  void Flush(std::chrono::milliseconds) override {}

  // Names in the order they were logged, repeats included.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.first);
    return names;
  }

 private:
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
};

// Installs a RecordingCloud for the life of the object and starts every run with
// the readiness flags down.
struct CloudInstall {
  RecordingCloud* cloud;
  CloudInstall() {
    auto c = std::make_unique<RecordingCloud>();
    // Taken before c gives up ownership. The pointer is for use only while the backend stays
    // installed.
    cloud = c.get();
    Cloud::Install(std::move(c));
    GlobalValue::isReadyToUseFirebase = false;
    GlobalValue::isReadyToUseFirebaseRemoteConfig = false;
  }
  ~CloudInstall() {
    Cloud::Uninstall();
    // Lowered again here so that a flag raised during one test does not reach the next.
    GlobalValue::isReadyToUseFirebase = false;
    GlobalValue::isReadyToUseFirebaseRemoteConfig = false;
  }
  RecordingCloud* operator->() const { return cloud; }
};

class FakePhone : public PhoneSystem {
 public:
  ScreenMetrics screen{1080, 1920, 400};
  bool screenFails = false;
  std::string culture = "en-US";
  std::string language = "English";
  bool cultureFails = false;
  std::string os = "Linux 6.1.0 x86_64";
  // A fixed time 1000 days after timeBase; it moves only when the test assigns a new value.
  std::chrono::system_clock::time_point now = GlobalValue::timeBase + std::chrono::hours(24 * 1000);
  // Links that open; any other link fails. Every attempt is recorded.
  std::vector<std::string> openable;
  std::vector<std::string> opened;

  FakePhone() { PhoneSystem::Set(this); }
  // Clears the registration rather than restoring an earlier one, so two of these should not
  // overlap.
  ~FakePhone() override { PhoneSystem::Set(nullptr); }

  ScreenMetrics Screen() override {
    if (screenFails) throw std::runtime_error("no screen");
    return screen;
  }
  std::string CultureName() override {
    if (cultureFails) throw std::runtime_error("no culture");
    return culture;
  }
  std::string SystemLanguage() override { return language; }
  std::string OperatingSystemDescription() override { return os; }
  std::shared_ptr<const LinkOpening> OpenUrl(const std::string& url) override {
    // Recorded before the match, so failed attempts count too. A link opens only when it equals an
    // entry of openable exactly.
    opened.push_back(url);
    for (const std::string& ok : openable)
      if (ok == url) return LinkOpening::Finished(true);
    return LinkOpening::Finished(false);
  }
  std::chrono::system_clock::time_point Now() override { return now; }
};

}  // namespace quorvel::testing
