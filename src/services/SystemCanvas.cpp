/*
 * Owns one named node under the engine's root and finds it again by that name, so lookups need no
 * pointer to this object. Destruction removes the node only while the current engine's root still
 * holds it.
 */
#include "services/SystemCanvas.h"

#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/Node.h"

namespace quorvel {

SystemCanvas::SystemCanvas() {
  Engine* engine = Engine::Current();
  const bool exists = engine && Find();
  if (exists || !engine) {
    Log(exists ? "[SystemCanvas][Awake] A SystemCanvas already exists; this one stays inert"
               : "[SystemCanvas][Awake] No engine; the canvas stays inert");
    enabled = false;
    return;
  }
  node_ = &engine->root().AddChild(kName);
  node_->Stretch();
}

SystemCanvas::~SystemCanvas() {
  if (Engine* engine = Engine::Current(); engine && node_ && node_->parent() == &engine->root())
    engine->root().DestroyChild(node_);
}

Node* SystemCanvas::Find() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  for (const auto& child : engine->root().children())
    if (child->name() == kName) return child.get();
  return nullptr;
}

Node& SystemCanvas::Root() {
  if (Node* canvas = Find()) return *canvas;
  // Needs a current engine, since the fallback is that engine's own root.
  return Engine::Current()->root();
}

void SystemCanvas::Raise() {
  // Skips the reordering when the node is already last.
  if (node_ && node_->parent() && node_->siblingIndex() + 1 != node_->parent()->children().size())
    node_->SetAsLastSibling();
}

}  // namespace quorvel
