#pragma once
// Tells the player, once a run, that progress cannot be saved and why: a message box
// raised on the first frame after a store reports a failed or refused save.
#include "platform/Behaviour.h"

namespace quorvel {

class SaveFailureNotice : public Behaviour {
 public:
  static constexpr const char* kBoxId = "saveFailureBoxID";
  void Update() override;
};

}  // namespace quorvel
