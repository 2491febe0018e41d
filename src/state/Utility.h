#pragma once
#include <string>

namespace quorvel {

// Small static helpers shared by several subsystems.
class Utility {
 public:
  // The whole text of the file at the full path `path`, or the empty text when the
  // path is empty, no file is there or it cannot be read (the last case is logged).
  static std::string LoadStringFromPersistentPath(const std::string& path);
  // a + b, held at the int range instead of overflowing (counts fed by saved values).
  static int SaturatingAdd(int a, int b);

  // "<", "=" or ">" comparing dotted decimal versions piece by piece ("1.10" > "1.9",
  // empty pieces dropped, the shorter of two equal prefixes is smaller); "err" when
  // a piece is not a signed 32-bit decimal.
  static std::string VersionCompare(const std::string& ver1, const std::string& ver2);

  // Eased values from left to right at x, the fraction of the animation's time.
  // Curve 1 is slow at both ends, curve 2 starts slowly, curve 3 slows at the end.
  static float SmoothCurveFunction1(float left, float right, float x);
  static float SmoothCurveFunction2(float left, float right, float x);
  static float SmoothCurveFunction3(float left, float right, float x);

  // Sample k: the time fraction at which the eased value reaches k times the step.
  static constexpr float smoothCurveFunction1SamplePoint[11] = {0.0f,    0.1765f, 0.3235f, 0.4118f, 0.4706f, 0.5f,
                                                                0.5294f, 0.5882f, 0.6765f, 0.8235f, 1.0f};
  static constexpr float smoothCurveFunction2SamplePoint[6] = {0.0f, 0.36f, 0.64f, 0.84f, 0.96f, 1.0f};
  static constexpr float smoothCurveFunction3SamplePoint[6] = {0.0f, 0.04f, 0.16f, 0.36f, 0.64f, 1.0f};
};

}  // namespace quorvel
