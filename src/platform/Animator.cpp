/*
 * Keeps clips by name and starts them on the node. Triggers and bools share the one playing_
 * handle, so a clip started by either takes the place of the one before.
 */
#include "platform/Animator.h"

#include "platform/base/Log.h"
#include "platform/Node.h"

namespace quorvel {

Animator& Animator::OnTrigger(const std::string& name, Clip clip) {
  triggers_[name] = std::move(clip);
  return *this;
}

Animator& Animator::OnBool(const std::string& name, BoolClip clip) {
  bools_[name] = std::move(clip);
  return *this;
}

void Animator::SetTrigger(const std::string& name) {
  auto it = triggers_.find(name);
  if (it == triggers_.end()) {
    Log("[Animator][SetTrigger] No trigger " + name + " on " + node_.Path());
    return;
  }
  // Recorded even while the node is hidden, but not for an unknown name.
  lastTrigger_ = name;
  if (!node_.activeInHierarchy()) return;  // hidden animators do not play
  RestartTask(node_, playing_, it->second(node_));
}

void Animator::SetBool(const std::string& name, bool value) {
  // Stored before the checks, so GetBool answers correctly even when no clip is registered or the
  // node is hidden.
  boolValues_[name] = value;
  auto it = bools_.find(name);
  if (it == bools_.end() || !node_.activeInHierarchy()) return;
  RestartTask(node_, playing_, it->second(node_, value));
}

bool Animator::GetBool(const std::string& name) const {
  auto it = boolValues_.find(name);
  return it != boolValues_.end() && it->second;
}

bool Animator::playing() const { return IsTaskRunning(playing_); }

}  // namespace quorvel
