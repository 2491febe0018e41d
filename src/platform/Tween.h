#pragma once
// Small animation helpers built on tasks.
#include <functional>

#include "platform/Task.h"

namespace quorvel {

enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutBack, OutCubic };

float ApplyEase(Ease ease, float t);

// Calls apply(t) every frame with t rising from 0 to 1 over `seconds` of game
// time (eased), ending with apply(1).
Task Tween(float seconds, std::function<void(float)> apply, Ease ease = Ease::Linear);

}  // namespace quorvel
