/*
 * Registers each behaviour with the current engine for its lifetime, skipping that when there is
 * no engine, and starts tasks with the behaviour as their owner.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"

namespace quorvel {

Behaviour::Behaviour() {
  if (Engine* e = Engine::Current()) e->Register(this);
}

Behaviour::~Behaviour() {
  if (Engine* e = Engine::Current()) e->Unregister(this);
}

TaskHandle Behaviour::StartTask(Task task) { return quorvel::StartTask(*this, std::move(task)); }

void Behaviour::RestartTask(TaskHandle& handle, Task task) { quorvel::RestartTask(*this, handle, std::move(task)); }

}  // namespace quorvel
