#pragma once
// The day's offers: one colour of each class, a colour pack, a profile pack and the
// free brush, preferring what the player does not own. The free brush is taken from
// a class's second unowned choice, so it is never the colour on sale in its class.
namespace quorvel {

struct MainShopOffers {
  int freeBrushColorType = -1;
  int freeBrushIndex = -1;
  int profilePackIndex = -1;
  int colorPackIndex = -1;
  int brush_S_Index = -1;
  int brush_M_Index = -1;
  int brush_L_Index = -1;
};

class MainShopDraw {
 public:
  // Draws from the saved ownership; shuffles with the thread's generator.
  static MainShopOffers Draw();
  // The seven saved values, in order, then a flush.
  static void Save(const MainShopOffers& offers);
  static MainShopOffers Saved();
};

}  // namespace quorvel
