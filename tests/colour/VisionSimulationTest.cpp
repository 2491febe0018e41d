/*
 * Checks how the simulation changes colour differences for different viewers. Two sRGB colours go
 * through SeenLab for the same viewer, and the CIEDE2000 distance between the results says how
 * well that viewer tells them apart. The other tests compare channels directly and take the
 * viewers' names to text and back.
 */
#include <gtest/gtest.h>

#include "colour/VisionSimulation.h"

namespace quorvel {
namespace {

double Seen(Vision v, Srgb a, Srgb b) {
  return ColourMaths::DeltaE2000(VisionSimulation::SeenLab(v, a), VisionSimulation::SeenLab(v, b));
}

// Each matrix row sums to 1, so greys stay grey for every viewer.
TEST(VisionSimulationTest, GreysLookTheSameToEveryViewer) {
  for (Vision v : VisionSimulation::kAll) {
    // The step of 15 reaches both ends of the range, since 17 * 15 = 255, so black and white are
    // covered.
    for (int g = 0; g < 256; g += 15) {
      const Srgb grey{uint8_t(g), uint8_t(g), uint8_t(g)};
      const Srgb seen = VisionSimulation::Simulate(v, grey);
      EXPECT_NEAR(seen.r, g, 1) << VisionSimulation::Name(v);
      EXPECT_NEAR(seen.g, g, 1);
      EXPECT_NEAR(seen.b, g, 1);
    }
  }
}

// The classic confusions: each deficiency loses a pair normal vision tells apart,
// and keeps the pair the other kind loses.
TEST(VisionSimulationTest, EachDeficiencyConfusesItsOwnPairs) {
  struct Case {
    Vision vision;
    Srgb a, b;
    bool confused;
  };
  const Srgb red{200, 70, 40}, olive{130, 130, 40};
  const Srgb blue{60, 120, 200}, green{60, 160, 100};
  const Case cases[] = {
      {Vision::Protan, red, olive, true},  {Vision::Deutan, red, olive, true},   {Vision::Tritan, red, olive, false},
      {Vision::Tritan, blue, green, true}, {Vision::Protan, blue, green, false}, {Vision::Deutan, blue, green, false},
      {Vision::Normal, red, olive, false},
  };
  for (const Case& c : cases) {
    // Normal vision's distance for the same pair is the yardstick: if it is 30, a confused pair
    // must fall below 10 and a kept one stay above 15.
    const double normal = Seen(Vision::Normal, c.a, c.b);
    const double seen = Seen(c.vision, c.a, c.b);
    if (c.confused) {
      EXPECT_LT(seen, normal / 3) << VisionSimulation::Name(c.vision);
    } else {
      EXPECT_GT(seen, normal / 2) << VisionSimulation::Name(c.vision);
    }
  }
}

TEST(VisionSimulationTest, NamesRoundTripAndUnknownOnesAreRefused) {
  for (Vision v : VisionSimulation::kAll) EXPECT_EQ(VisionSimulation::FromName(VisionSimulation::Name(v)), v);
  EXPECT_EQ(VisionSimulation::FromName("Deutan"), std::nullopt);
  EXPECT_EQ(VisionSimulation::FromName(""), std::nullopt);
}

}  // namespace
}  // namespace quorvel
