/*
 * The first canvas built while an engine is running claims the static instance and hangs a
 * stretched node under the engine's root; one that cannot claim it disables itself, and its
 * destructor then touches nothing.
 */
#include "services/SystemCanvas.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace quorvel {

SystemCanvas::SystemCanvas() {
  Engine* engine = Engine::Current();
  if (instance_ || !engine) {
    Log(instance_ ? "[SystemCanvas][Awake] A SystemCanvas already exists; this one stays inert"
                  : "[SystemCanvas][Awake] No engine; the canvas stays inert");
    enabled = false;
    return;
  }
  instance_ = this;
  node_ = &engine->root().AddChild(kName);
  node_->Stretch();
}

SystemCanvas::~SystemCanvas() {
  if (instance_ != this) return;
  instance_ = nullptr;
  if (Engine* engine = Engine::Current(); engine && node_ && node_->parent() == &engine->root())
    engine->root().DestroyChild(node_);
}

Node& SystemCanvas::Root() {
  if (instance_ && instance_->node_) return *instance_->node_;
  return Engine::Current()->root();
}

void SystemCanvas::Raise() {
  // The move is skipped when the node is already last: among 5 children, index 4 plus 1 equals the
  // size.
  if (node_ && node_->parent() && node_->siblingIndex() + 1 != node_->parent()->children().size())
    node_->SetAsLastSibling();
}

}  // namespace quorvel
