#pragma once
// The colour-vision assist the player chose in the main menu (saved as "ColourAssist"),
// or the one the command line sets for this run only. Drawn() is the remap of a single
// colour (the shop's and the paint panel's swatches); a board draws its cells through
// its own palette (BoardPalette), which keeps its lines apart for that viewer.
#include "colour/VisionSimulation.h"
#include "platform/base/Geometry.h"

namespace quorvel {

class ColourAssistSetting {
 public:
  static Vision Current();
  // The menu's choice, saved at once; it also ends a command-line override.
  static void Choose(Vision vision);
  static void Override(Vision vision);
  static void ClearOverride();
  // The next mode in the menu's order: off, protan, deutan, tritan, off.
  static Vision Next(Vision vision);
  // The menu's words for a mode (a phrase name, localized by the caller).
  static const char* Phrase(Vision vision);
  // How colour is drawn with the current assist; alpha kept.
  static Color Drawn(Color colour);
};

}  // namespace quorvel
