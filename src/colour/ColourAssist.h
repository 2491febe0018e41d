#pragma once
// The colour-vision assist: redraws a colour so that a viewer with the given
// dichromacy keeps the differences a viewer with normal vision sees. What that viewer
// cannot see (the part of the colour the simulation takes away, in CIELAB) is moved
// into what they can: lightness, and the one chromatic axis left to them (blue-yellow
// for the red-green deficiencies, red-cyan for the blue-yellow one). Chroma gives way
// where the result would leave the sRGB gamut; lightness is kept.
#include "colour/ColourMaths.h"
#include "colour/VisionSimulation.h"

namespace quorvel {

class ColourAssist {
 public:
  struct Weights {
    double lightness = 0;  // share of the lost difference moved into L*
    double chroma = 0;     // share moved into the axis still seen
  };
  static Weights WeightsOf(Vision vision);
  // Normal: the colour itself.
  static Srgb Remap(Vision vision, Srgb colour);
  static Srgb Remap(Vision vision, Srgb colour, const Weights& weights);
};

}  // namespace quorvel
