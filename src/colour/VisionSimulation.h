#pragma once
// How a viewer with a full dichromacy sees a colour: the severity-1 matrices of
// Machado, Oliveira and Fernandes (2009), applied in linear RGB and clamped into the
// gamut.
#include <optional>
#include <string>

#include "colour/ColourMaths.h"

namespace quorvel {

enum class Vision { Normal, Protan, Deutan, Tritan };

class VisionSimulation {
 public:
  static constexpr Vision kAll[] = {Vision::Normal, Vision::Protan, Vision::Deutan, Vision::Tritan};

  static LinearRgb Simulate(Vision vision, const LinearRgb& colour);
  static Srgb Simulate(Vision vision, Srgb colour);
  // The colour as that viewer sees it, in CIELAB.
  static Lab SeenLab(Vision vision, Srgb colour);

  // "off", "protan", "deutan", "tritan".
  static std::string Name(Vision vision);
  static std::optional<Vision> FromName(const std::string& name);
};

}  // namespace quorvel
