#include "state/Utility.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"
#include "platform/PersistentFolder.h"

namespace quorvel {

std::string Utility::LoadStringFromPersistentPath(const std::string& path) {
  try {
    if (path.empty() || !PersistentFolder::Exists(path)) return "";
    if (std::optional<std::string> text = PersistentFolder::ReadAllText(path)) return *text;
  } catch (const std::exception&) {
    // Same outcome as a failed read.
  }
  Log("[LoadStringFromPersistentPath] Exception occurred when loading from persistent path!");
  return "";
}

}  // namespace quorvel

namespace quorvel {
namespace {

template <size_t N>
float SampledCurve(const float (&s)[N], float step, float left, float right, float x) {
  if (x == 0) return left;
  for (size_t i = 0; i + 1 < N; ++i) {
    if (x <= s[i + 1]) {
      const float u = std::clamp((x - s[i]) / (s[i + 1] - s[i]), 0.0f, 1.0f);
      const float t = std::clamp(static_cast<float>(i) * step + step * u, 0.0f, 1.0f);
      return left + (right - left) * t;
    }
  }
  return right;  // past the last sample (or NaN)
}

}  // namespace

float Utility::SmoothCurveFunction1(float left, float right, float x) {
  return SampledCurve(smoothCurveFunction1SamplePoint, 0.1f, left, right, x);
}

float Utility::SmoothCurveFunction2(float left, float right, float x) {
  return SampledCurve(smoothCurveFunction2SamplePoint, 0.2f, left, right, x);
}

float Utility::SmoothCurveFunction3(float left, float right, float x) {
  return SampledCurve(smoothCurveFunction3SamplePoint, 0.2f, left, right, x);
}

}  // namespace quorvel
