/*
 * Measures how far the cells of a layout lie from the background colour. A colour goes from sRGB
 * bytes to linear light, then to XYZ and to Lab, where the difference is a straight-line distance.
 * ClosestOfLine takes its colours from PuzzleGenerator::getColorFromPos and finds the nearest cell
 * of a line; Closest reduces that to one cell for the layout, while Problems reports the lines
 * under minDeltaE.
 */
#include "levelgen/BackgroundContrast.h"

#include <cmath>
#include <cstdio>

#include "board/PuzzleGenerator.h"

namespace quorvel {
namespace {

// The sRGB curve is linear near black: channel 10 (0.0392) is divided by 12.92, channel 11
// (0.0431) takes the power.
double Linear(uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The two branches meet at epsilon, where kappa * t is 8 and both give 24 / 116. For t = 0 the
// result is 16 / 116, which makes L zero for black.
double LabF(double t) {
  constexpr double epsilon = 216.0 / 24389.0, kappa = 24389.0 / 27.0;
  return t > epsilon ? std::cbrt(t) : (kappa * t + 16) / 116;
}

std::string Fixed1(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

}  // namespace

LabColor BackgroundContrast::ToLab(PackedColor color) {
  const double r = Linear(color.r), g = Linear(color.g), b = Linear(color.b);
  // sRGB to XYZ, relative to the D65 white.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  // Needs no division, as these weights already add up to 1.
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
  return LabColor{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double BackgroundContrast::DeltaE76(PackedColor a, PackedColor b) {
  const LabColor p = ToLab(a), q = ToLab(b);
  return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

std::string BackgroundContrast::Hex(PackedColor color) {
  // Room for '#', six digits and the closing zero; alpha is left out.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", color.r, color.g, color.b);
  return text;
}

CellContrast BackgroundContrast::ClosestOfLine(const LevelGeneratingRecord& record, int line) {
  const LevelGeneratingLine& l = record.lines[static_cast<size_t>(line)];
  CellContrast closest;
  for (int cell = 0; cell < l.lineLength; ++cell) {
    const PackedColor color = PuzzleGenerator::getColorFromPos(l.color1, l.color2, l.lineLength, cell);
    const double deltaE = DeltaE76(color, background);
    // Of equally near cells the first is kept. A line of length 0 leaves cell at -1, which both
    // callers check.
    if (closest.cell < 0 || deltaE < closest.deltaE) closest = CellContrast{line, cell, color, deltaE};
  }
  return closest;
}

std::optional<CellContrast> BackgroundContrast::Closest(const LevelGeneratingRecord& record) {
  std::optional<CellContrast> closest;
  for (int line = 0; line < static_cast<int>(record.lines.size()); ++line) {
    const CellContrast c = ClosestOfLine(record, line);
    if (c.cell >= 0 && (!closest || c.deltaE < closest->deltaE)) closest = c;
  }
  return closest;
}

std::vector<std::string> BackgroundContrast::Problems(const LevelGeneratingRecord& record) {
  std::vector<std::string> problems;
  for (int line = 0; line < static_cast<int>(record.lines.size()); ++line) {
    const CellContrast c = ClosestOfLine(record, line);
    if (c.cell < 0 || c.deltaE >= minDeltaE) continue;
    // Rounds the distance down, so that 11.96 is shown as 11.9 and not as 12.0, which would seem
    // to meet the limit.
    problems.push_back("line " + std::to_string(line) + ", cell " + std::to_string(c.cell) + ": " + Hex(c.color) +
                       " is only ΔE " + Fixed1(std::floor(c.deltaE * 10) / 10) + " from the background " + Hex(background) +
                       " (CIE76, at least " + Fixed1(minDeltaE) + ")");
  }
  return problems;
}

}  // namespace quorvel
