/*
 * Chooses, creates and holds the cloud backend that the rest of the program reaches through
 * Cloud::backend(). BackendAddress settles the address, Create builds a backend from it or returns
 * an error text, and Install makes it current; Create alone changes nothing that callers see.
 * While none is installed, calls go to NoCloud. The holder has no lock of its own.
 */
#include "platform/cloud/Cloud.h"

#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/StateDump.h"
#include "platform/cloud/EmbeddedCloud.h"
#include "platform/cloud/HttpCloud.h"

namespace quorvel {
namespace {

// Before a backend is installed (and in tests that install none): completions come
// at once with "unavailable", values are empty, events go nowhere.
class NoCloud : public CloudBackend {
 public:
  const char* Name() const override { return "none"; }
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
    // Runs before the call returns, so callers must be ready for the answer before they ask. An
    // empty callback is allowed, since calling an empty std::function would throw.
    if (done) done(DependencyStatus::UnavailableOther);
  }
  void FetchRemoteConfig(std::chrono::seconds, std::function<void(FetchStatus)> done) override {
    if (done) done(FetchStatus::Failed);
  }
  void ActivateRemoteConfig(std::function<void(bool)> done) override {
    if (done) done(false);
  }
  std::string GetRemoteValue(const std::string&) override { return ""; }
  void CallFunction(const std::string&, const std::map<std::string, std::string>&,
                    std::function<void(std::optional<Json>)> done) override {
    if (done) done(std::nullopt);
  }
  void StartAnalytics(const AnalyticsSettings&) override {}
  void LogEvent(const std::string&, const EventParameters&) override {}
  void SendPendingCrashReports() override {}
  void Flush(std::chrono::milliseconds) override {}
};

std::unique_ptr<CloudBackend>& Installed() {
  static std::unique_ptr<CloudBackend> backend;
  return backend;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enum, such as one cast from a number.
  return "Unknown";
}

CloudBackend& Cloud::backend() {
  static NoCloud none;
  std::unique_ptr<CloudBackend>& b = Installed();
  // Install and Uninstall destroy the backend this refers to, so fetch the reference anew instead
  // of keeping it.
  return b ? *b : none;
}

// The dump shows which backend runs and what it still owes the server, so scripts
// can wait for the world ("wait-until cloud.pendingEvents 0 10").
void Cloud::Install(std::unique_ptr<CloudBackend> backend) {
  Installed() = std::move(backend);
  StateDump::SetSection("cloud", [] {
    // Looked up for each dump rather than captured, so the section follows a later Install.
    const CloudBackend& b = Cloud::backend();
    return Json{{"backend", b.Name()}, {"pendingEvents", b.pendingEvents()}};
  });
}

void Cloud::Uninstall() {
  StateDump::RemoveSection("cloud");
  Installed().reset();
}

std::string Cloud::BackendAddress(const std::string& fromCommandLine) {
  if (!fromCommandLine.empty()) return fromCommandLine;
  const char* env = std::getenv("QUORVEL_BACKEND");
  // getenv gives null for an unset variable, which must not become a std::string. Unset and empty
  // both lead Create to the embedded backend.
  return env ? env : "";
}

std::variant<std::unique_ptr<CloudBackend>, std::string> Cloud::Create(const std::string& address,
                                                                       const std::filesystem::path& resources,
                                                                       const std::filesystem::path& dataDir,
                                                                       const std::string& caFile) {
  try {
    // The embedded backend takes no caFile, and the HTTP one below takes no resources folder.
    if (address.empty()) return std::make_unique<EmbeddedCloud>(resources, dataDir);
    if (!HttpCloud::ValidBaseUrl(address))
      return "backend address '" + address + "' is not http://HOST[:PORT] or https://HOST[:PORT]";
    HttpCloudOptions options;
    options.http.caFile = caFile;
    return std::make_unique<HttpCloud>(address, dataDir, options);
  } catch (const std::exception& e) {
    Log(std::string("[Cloud][Create] Exception occurred: ") + e.what());
    // The variant's string side means failure, so an exception from a constructor reaches the
    // caller as text.
    return std::string("cannot start the cloud backend: ") + e.what();
  }
}

}  // namespace quorvel
