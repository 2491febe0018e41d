/*
 * Holds a clamped value and places the fill and handle nodes by anchors, so they follow the
 * slider's size. Both setters go through Apply; only value() notifies.
 */
#include "platform/Slider.h"

#include <algorithm>

#include "platform/Node.h"

namespace quorvel {

void Slider::value(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compares clamped values: setting 5 on a slider already at its maximum of 1 calls nothing.
  if (value_ != before && onValueChanged) onValueChanged(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  // Ordering the limits allows a reversed range, where minValue is the larger one.
  value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  Apply();
}

float Slider::normalizedValue() const {
  // An empty range would otherwise divide by zero.
  if (maxValue == minValue) return 0;
  return (value_ - minValue) / (maxValue - minValue);
}

void Slider::Apply() {
  const float t = normalizedValue();
  if (fillRect) {
    fillRect->rect.anchorMin = {0, 0};
    fillRect->rect.anchorMax = {t, 1};
    fillRect->rect.sizeDelta = {0, 0};
    fillRect->rect.anchoredPosition = {0, 0};
  }
  if (handleRect) {
    handleRect->rect.anchorMin = handleRect->rect.anchorMax = {t, 0.5f};
    handleRect->rect.anchoredPosition = {0, 0};
  }
}

}  // namespace quorvel
