#include "services/LoadingCircle.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Node.h"

namespace quorvel {

LoadingCircle::LoadingCircle(Node& circle, Node* loadingCanvasObj) : circle_(circle), loadingCanvasObj_(loadingCanvasObj) {}

void LoadingCircle::Update() {
  if (!loadingCanvasObj_ || !loadingCanvasObj_->activeInHierarchy() || !circle_.image()) return;
  const Engine* engine = Engine::Current();
  if (!engine) return;
  // Kept within one turn so the angle never loses precision over a long wait.
  circle_.image()->rotation = std::fmod(circle_.image()->rotation + rotateSpeed_ * engine->deltaTime(), 360.0f);
}

}  // namespace quorvel
