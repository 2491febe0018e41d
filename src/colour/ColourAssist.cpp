#include "colour/ColourAssist.h"

#include <algorithm>

namespace quorvel {
namespace {

bool InGamut(const LinearRgb& c) {
  constexpr double slack = 1e-9;
  return c.r >= -slack && c.r <= 1 + slack && c.g >= -slack && c.g <= 1 + slack && c.b >= -slack && c.b <= 1 + slack;
}

// The colour of lightness L nearest in chroma to (a, b) that fits the gamut: a grey of
// the same lightness always does.
LinearRgb FitGamut(const Lab& lab) {
  LinearRgb c = ColourMaths::LabToLinear(lab);
  if (InGamut(c)) return c;
  double inside = 0, outside = 1;
  for (int i = 0; i < 20; ++i) {
    const double k = (inside + outside) / 2;
    (InGamut(ColourMaths::LabToLinear({lab.L, lab.a * k, lab.b * k})) ? inside : outside) = k;
  }
  return ColourMaths::LabToLinear({lab.L, lab.a * inside, lab.b * inside});
}

}  // namespace

ColourAssist::Weights ColourAssist::WeightsOf(Vision vision) {
  switch (vision) {
    case Vision::Protan:
      return {0.45, 0.55};
    case Vision::Deutan:
      return {0.45, 0.55};
    case Vision::Tritan:
      return {0.35, 0.6};
    case Vision::Normal:
      break;
  }
  return {};
}

Srgb ColourAssist::Remap(Vision vision, Srgb colour) { return Remap(vision, colour, WeightsOf(vision)); }

Srgb ColourAssist::Remap(Vision vision, Srgb colour, const Weights& w) {
  if (vision == Vision::Normal) return colour;
  const Lab lab = ColourMaths::ToLab(colour);
  const Lab seen = VisionSimulation::SeenLab(vision, colour);
  Lab out = lab;
  const double lost = vision == Vision::Tritan ? lab.b - seen.b : lab.a - seen.a;
  // Lightness moves by a share of the room left towards white or black, so it never
  // clips and two colours that differ only in lightness keep their order.
  const double shift = std::clamp(w.lightness * lost / 100, -1.0, 1.0);
  out.L += shift * (shift > 0 ? 100 - lab.L : lab.L);
  (vision == Vision::Tritan ? out.a : out.b) += w.chroma * lost;
  return ColourMaths::FromLinear(FitGamut(out));
}

}  // namespace quorvel
