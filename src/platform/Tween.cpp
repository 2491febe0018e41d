/*
 * Turns elapsed game time into eased progress: Tween runs as a task, reads the engine's clock
 * after each NextFrame and passes the eased fraction to the given function.
 */
#include "platform/Tween.h"

#include <algorithm>

#include "platform/Engine.h"

namespace quorvel {

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InQuad: return t * t;
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1.0f - 2 * (1.0f - t) * (1.0f - t);
    case Ease::OutCubic: { const float u = 1.0f - t; return 1.0f - u * u * u; }
    // Overshoots before settling: t 0.5 gives u -0.5 and a result of about 1.088, so apply must
    // accept values above 1.
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1.0f, u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

Task Tween(float seconds, std::function<void(float)> apply, Ease ease) {
  Engine* e = Engine::Current();
  const double start = e ? e->time() : 0.0;
  apply(0.0f);
  // A duration of zero or less skips the loop, and apply gets 0 and then 1 in the same step.
  while (e && seconds > 0 && e->time() - start < seconds) {
    co_await NextFrame{};
    apply(ApplyEase(ease, static_cast<float>((e->time() - start) / seconds)));
  }
  apply(1.0f);
}

}  // namespace quorvel
