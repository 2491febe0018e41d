/*
 * Turns a colour into what a viewer with a given dichromacy sees, by one 3x3 matrix per kind. The
 * sRGB and CIELAB forms both convert to linear light and call the linear overload, so the matrices
 * never meet gamma-coded values. Reading a name goes back through the function that writes it,
 * which keeps the two in step.
 */
#include "colour/VisionSimulation.h"

#include <algorithm>

namespace quorvel {
namespace {

using Matrix = double[3][3];

// Machado, Oliveira and Fernandes 2009, severity 1.0.
constexpr Matrix kProtanopia = {{0.152286, 1.052583, -0.204868},
                                {0.114503, 0.786281, 0.099216},
                                {-0.003882, -0.048116, 1.051998}};
constexpr Matrix kDeuteranopia = {{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}};
constexpr Matrix kTritanopia = {{1.255528, -0.076749, -0.178779},
                                {-0.078411, 0.930809, 0.147602},
                                {0.004733, 0.691367, 0.303900}};

// Each row sums to about 1 (0.152286 + 1.052583 - 0.204868 = 1.000001), so greys keep their value.
// Saturated colours can leave the range: pure green gives 1.052583 in the first protan row,
// clamped to 1.
LinearRgb Apply(const Matrix& m, const LinearRgb& c) {
  auto row = [&](int i) { return std::clamp(m[i][0] * c.r + m[i][1] * c.g + m[i][2] * c.b, 0.0, 1.0); };
  return {row(0), row(1), row(2)};
}

}  // namespace

LinearRgb VisionSimulation::Simulate(Vision vision, const LinearRgb& colour) {
  switch (vision) {
    case Vision::Protan: return Apply(kProtanopia, colour);
    case Vision::Deutan: return Apply(kDeuteranopia, colour);
    case Vision::Tritan: return Apply(kTritanopia, colour);
    case Vision::Normal: break;
  }
  return colour;
}

Srgb VisionSimulation::Simulate(Vision vision, Srgb colour) {
  // Normal vision skips the trip to linear and back.
  if (vision == Vision::Normal) return colour;
  return ColourMaths::FromLinear(Simulate(vision, ColourMaths::ToLinear(colour)));
}

Lab VisionSimulation::SeenLab(Vision vision, Srgb colour) {
  // Goes to CIELAB from the linear result, without rounding to 8 bits in between.
  return ColourMaths::ToLab(Simulate(vision, ColourMaths::ToLinear(colour)));
}

std::string VisionSimulation::Name(Vision vision) {
  switch (vision) {
    case Vision::Protan: return "protan";
    case Vision::Deutan: return "deutan";
    case Vision::Tritan: return "tritan";
    case Vision::Normal: break;
  }
  return "off";
}

std::optional<Vision> VisionSimulation::FromName(const std::string& name) {
  for (Vision v : kAll) {
    if (Name(v) == name) return v;
  }
  return std::nullopt;
}

}  // namespace quorvel
