/*
 * Checks three easing curves, called as plain function pointers with left, right and x. A table
 * pins chosen points to within 1e-4, including x of -0.5, 1.5 and NaN, which must give left, right
 * and right. A sweep then checks that the curves do not fall between samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "state/Utility.h"

namespace quorvel {
namespace {

TEST(SmoothCurve, SampledPointsAndInterpolation) {
  using F = float (*)(float, float, float);
  // The row with left 5 and right -5 covers a falling range: 3 is 5 + (-10) * 0.2.
  const struct {
    F curve;
    float left, right, x, expected;
  } cases[] = {
      {Utility::SmoothCurveFunction3, 0, 10, 0.16f, 4.0f},
      {Utility::SmoothCurveFunction3, 0, 10, 0.5f, 7.0f},  // 6 + 2 * (0.14 / 0.28)
      {Utility::SmoothCurveFunction3, 0, 10, 0.0f, 0.0f},
      {Utility::SmoothCurveFunction3, 0, 10, 1.0f, 10.0f},
      {Utility::SmoothCurveFunction3, 0, 10, 1.5f, 10.0f},
      {Utility::SmoothCurveFunction3, 5, -5, 0.04f, 3.0f},
      {Utility::SmoothCurveFunction2, 0, 10, 0.36f, 2.0f},
      {Utility::SmoothCurveFunction2, 0, 10, 0.9f, 7.0f},  // 6 + 2 * (0.06 / 0.12)
      {Utility::SmoothCurveFunction1, 0, 1, 0.5f, 0.5f},
      {Utility::SmoothCurveFunction1, 0, 1, 0.1765f, 0.1f},
      {Utility::SmoothCurveFunction1, 0, 1, 0.9f, 0.94334f},  // 0.9 + 0.1 * (0.0765 / 0.1765)
      {Utility::SmoothCurveFunction1, 2, 4, -0.5f, 2.0f},
      {Utility::SmoothCurveFunction1, 2, 4, std::numeric_limits<float>::quiet_NaN(), 4.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve(c.left, c.right, c.x), c.expected, 1e-4f) << c.x;
}

TEST(SmoothCurve, EveryCurveRisesFromLeftToRight) {
  for (auto curve : {Utility::SmoothCurveFunction1, Utility::SmoothCurveFunction2, Utility::SmoothCurveFunction3}) {
    float last = curve(0, 1, 0);
    for (int i = 1; i <= 100; ++i) {
      const float v = curve(0, 1, static_cast<float>(i) / 100);
      // The slack absorbs float rounding between neighbouring samples; a larger drop fails.
      EXPECT_GE(v, last - 1e-6f);
      last = v;
    }
    // last now holds the sample at x = 1.
    EXPECT_FLOAT_EQ(last, 1.0f);
  }
}

}  // namespace
}  // namespace quorvel
