/*
 * Compares the room below and above the line, each less the gap, then clamps the chosen top edge
 * into the band.
 */
#include "game/HintTutorialPlacement.h"

#include <algorithm>

namespace quorvel {

float HintTutorialPlacement::CardTop(float cardHeight, VerticalSpan line, VerticalSpan band) {
  const float below = band.bottom - (line.bottom + kGap);
  const float above = (line.top - kGap) - band.top;
  float top = 0;
  if (below >= cardHeight) {
    top = line.bottom + kGap;
  } else if (above >= cardHeight) {
    top = line.top - kGap - cardHeight;
  } else if (below >= above) {
    // Neither side fits, so the card may overlap the line; equal room goes below.
    top = band.bottom - cardHeight;
  } else {
    top = band.top;
  }
  // A band smaller than the card: its top edge wins.
  return std::max(band.top, std::min(top, band.bottom - cardHeight));
}

}  // namespace quorvel
