#pragma once
// The start-up check of the cloud services. Once the backend reports them
// available, the crash reports of earlier runs are handed to it and
// GlobalValue::isReadyToUseFirebase is set (from the backend's thread).
#include "platform/Behaviour.h"

namespace quorvel {

class CrashlyticsInit : public Behaviour {
 public:
  void Start() override;
};

}  // namespace quorvel
