/*
 * Start only registers the work: the crash reports and the ready flag are handled in the callback,
 * once the backend reports its dependency status.
 */
#include "services/CrashlyticsInit.h"

#include <exception>
#include <string>

#include "data/GlobalValue.h"
#include "platform/base/Log.h"
#include "platform/cloud/Cloud.h"

namespace quorvel {

void CrashlyticsInit::Start() {
  try {
    CloudBackend& cloud = Cloud::backend();
    cloud.CheckAndFixDependencies([&cloud](DependencyStatus status) {
      if (status != DependencyStatus::Available) {
        Log(std::string("[CrashlyticsInit][Start] Could not resolve all cloud dependencies: ") +
            DependencyStatusName(status));
        return;
      }
      cloud.SendPendingCrashReports();
      Log("[CrashlyticsInit][Start] Dependency check done");
      // Set last, so the flag stays as it was when the status is not Available or handing over the
      // reports throws.
      GlobalValue::isReadyToUseFirebase = true;
    });
  } catch (const std::exception& e) {
    Log(std::string("[CrashlyticsInit][Start] Exception occurred: ") + e.what());
  }
}

}  // namespace quorvel
