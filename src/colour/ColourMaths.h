#pragma once
// sRGB, linear RGB, CIE XYZ and CIELAB (D65 white), and the CIEDE2000 colour
// difference: the one yardstick for every judgement of colours in the game and
// its tools. Plain functions on plain values; no dependency beyond the standard library.
#include <cstdint>

namespace quorvel {

struct Srgb {
  uint8_t r = 0, g = 0, b = 0;
  constexpr bool operator==(const Srgb&) const = default;
};

// Linear-light RGB, each channel 0..1 when inside the sRGB gamut.
struct LinearRgb {
  double r = 0, g = 0, b = 0;
};

struct Xyz {
  double x = 0, y = 0, z = 0;
};

struct Lab {
  double L = 0, a = 0, b = 0;
};

class ColourMaths {
 public:
  static double ToLinear(uint8_t channel);
  // 0..1 linear to the nearest 8-bit sRGB value, clamped into the gamut.
  static uint8_t FromLinear(double channel);
  static LinearRgb ToLinear(Srgb colour);
  static Srgb FromLinear(const LinearRgb& colour);

  static Xyz ToXyz(const LinearRgb& colour);
  static LinearRgb FromXyz(const Xyz& colour);
  static Lab ToLab(const Xyz& colour);
  static Xyz FromLab(const Lab& colour);

  static Lab ToLab(Srgb colour);
  static Lab ToLab(const LinearRgb& colour);
  static LinearRgb LabToLinear(const Lab& colour);

  // CIEDE2000 with kL = kC = kH = 1.
  static double DeltaE2000(const Lab& first, const Lab& second);
  static double DeltaE2000(Srgb first, Srgb second);
};

}  // namespace quorvel
