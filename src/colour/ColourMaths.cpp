/*
 * Converts colours step by step from sRGB bytes through linear light and XYZ to CIELAB and back,
 * and measures how different two of them look. The shorter overloads chain these steps, so a
 * change to one constant or matrix reaches every caller. Going back, only the final step to bytes
 * clamps; until then a colour may lie outside the sRGB range. Nothing here keeps state.
 */
#include "colour/ColourMaths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvel {
namespace {

// D65 reference white, Y = 1.
constexpr double kWhiteX = 0.95047, kWhiteZ = 1.08883;
// The product of the two is exactly 8, so both branches of LabF meet at 24 / 116 and lightness has
// no jump there.
constexpr double kEpsilon = 216.0 / 24389.0, kKappa = 24389.0 / 27.0;

double LabF(double t) { return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16) / 116; }

double LabFInverse(double f) {
  const double cube = f * f * f;
  // Tests the cube because it is the t that LabF would have compared: f = 0.5 gives 0.125, while f
  // = 16 / 116 takes the straight branch and gives 0.
  return cube > kEpsilon ? cube : (116 * f - 16) / kKappa;
}

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Hue angle in degrees, 0..360; 0 for a neutral colour.
double Hue(double b, double a) {
  if (a == 0 && b == 0) return 0;
  const double h = Degrees(std::atan2(b, a));
  // atan2 returns -180 to 180, so -90 becomes 270.
  return h < 0 ? h + 360 : h;
}

}  // namespace

double ColourMaths::ToLinear(uint8_t channel) {
  const double c = channel / 255.0;
  // Bytes 0 to 10 fall on the straight part, as 10 / 255 is about 0.039; 11 is the first to use
  // the power.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

uint8_t ColourMaths::FromLinear(double channel) {
  // Out-of-range light lands on the nearest limit: 1.2 becomes 255 and -0.1 becomes 0.
  const double c = std::clamp(channel, 0.0, 1.0);
  const double v = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

LinearRgb ColourMaths::ToLinear(Srgb colour) { return {ToLinear(colour.r), ToLinear(colour.g), ToLinear(colour.b)}; }

Srgb ColourMaths::FromLinear(const LinearRgb& colour) {
  return {FromLinear(colour.r), FromLinear(colour.g), FromLinear(colour.b)};
}

Xyz ColourMaths::ToXyz(const LinearRgb& c) {
  // Each row sums to the reference white, so white comes out with L of 100 and a and b near 0.
  // FromXyz holds the inverse matrix, and the two must be changed together.
  return {0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b, 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b,
          0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b};
}

LinearRgb ColourMaths::FromXyz(const Xyz& c) {
  return {3.2404542 * c.x - 1.5371385 * c.y - 0.4985314 * c.z, -0.9692660 * c.x + 1.8760108 * c.y + 0.0415560 * c.z,
          0.0556434 * c.x - 0.2040259 * c.y + 1.0572252 * c.z};
}

Lab ColourMaths::ToLab(const Xyz& c) {
  const double fx = LabF(c.x / kWhiteX), fy = LabF(c.y), fz = LabF(c.z / kWhiteZ);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

Xyz ColourMaths::FromLab(const Lab& c) {
  const double fy = (c.L + 16) / 116;
  const double fx = fy + c.a / 500, fz = fy - c.b / 200;
  return {kWhiteX * LabFInverse(fx), LabFInverse(fy), kWhiteZ * LabFInverse(fz)};
}

Lab ColourMaths::ToLab(Srgb colour) { return ToLab(ToXyz(ToLinear(colour))); }
Lab ColourMaths::ToLab(const LinearRgb& colour) { return ToLab(ToXyz(colour)); }
// Left unclamped, so a caller can tell from channels below 0 or above 1 that the colour does not
// fit sRGB.
LinearRgb ColourMaths::LabToLinear(const Lab& colour) { return FromXyz(FromLab(colour)); }

// Sharma, Wu and Dalal's statement of the formula (2005), including the handling of
// hue differences across 0 degrees and of neutral colours.
double ColourMaths::DeltaE2000(const Lab& p, const Lab& q) {
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
  const double cMean = (c1 + c2) / 2;
  const double cMean7 = std::pow(cMean, 7);
  // Stretches a by up to half for greyish colours and hardly at all for vivid ones: a mean chroma
  // of 0 gives 0.5, and 25 gives about 0.15.
  const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
  const double h1p = Hue(p.b, a1), h2p = Hue(q.b, a2);

  const double dL = q.L - p.L;
  const double dC = c2p - c1p;
  double dh = 0;
  if (c1p * c2p != 0) {
    dh = h2p - h1p;
    // Takes the short way round the circle: from 350 to 10 is -340, which becomes 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));

  const double lMean = (p.L + q.L) / 2;
  const double cMeanP = (c1p + c2p) / 2;
  // A neutral colour has hue 0, so if either one is neutral the plain sum is already the other's
  // hue and must not be halved.
  double hMean = h1p + h2p;
  if (c1p * c2p != 0) {
    if (std::abs(h1p - h2p) <= 180) {
      hMean /= 2;
    } else {
      // Hues more than 180 apart average across 0: 350 and 20 give (370 - 360) / 2 = 5, not 185.
      hMean = h1p + h2p < 360 ? (hMean + 360) / 2 : (hMean - 360) / 2;
    }
  }
  const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                   0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
  // Greatest at hue 275, in the blues, and fades quickly on both sides; it drives the rt term that
  // ties chroma and hue together.
  const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double cMeanP7 = std::pow(cMeanP, 7);
  const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
  const double l50 = (lMean - 50) * (lMean - 50);
  // Equals 1 at a mean lightness of 50 and grows to about 1.75 at 0 or 100, so the same lightness
  // step counts for less near black and white.
  const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sc = 1 + 0.045 * cMeanP;
  const double sh = 1 + 0.015 * cMeanP * t;
  const double rt = -std::sin(Radians(2 * dTheta)) * rc;
  const double l = dL / sl, c = dC / sc, h = dH / sh;
  return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double ColourMaths::DeltaE2000(Srgb first, Srgb second) { return DeltaE2000(ToLab(first), ToLab(second)); }

}  // namespace quorvel
