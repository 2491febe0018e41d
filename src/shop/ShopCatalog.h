#pragma once
// What the main shop sells and what owning it means, read anew from the saved
// state every time: the day's offers, their prices, ownership, and the unlocks a
// purchase writes. Plain code over SaveManager and the data tables, no widgets.
#include <functional>
#include <string>
#include <vector>

namespace quorvel {

enum class ShopProduct { ProfilePack, ColorPack, BrushS, BrushM, BrushL };

class ShopCatalog {
 public:
  static constexpr ShopProduct allProducts[] = {ShopProduct::ProfilePack, ShopProduct::ColorPack, ShopProduct::BrushS,
                                                ShopProduct::BrushM, ShopProduct::BrushL};

  // Size class of a saved class value: 0 S, 1 M, anything else L.
  static int ClassOf(int savedClassValue) { return savedClassValue == 0 ? 0 : (savedClassValue == 1 ? 1 : 2); }
  static const std::vector<int>& ShopColorPool(int colorClass);
  static const std::vector<std::string>& UserColorPool(int colorClass);
  // Colour index at a shop pool position, -1 outside the pool.
  static int ShopColorAt(int colorClass, int position);
  // Colour 0 of a class is always owned; indices outside the palette are not.
  static bool IsColorOwned(int colorClass, int colorIndex);
  // One read-modify-write of the class's owned array (nothing for an empty list).
  static void UnlockColors(int colorClass, const std::vector<int>& colorIndices);
  static bool IsPackOwned(const std::vector<bool>& flags, int position);
  static void SetPackOwned(bool profilePack, int position);

  // The saved offer position of a product ("index" of its analytics event).
  static int OfferIndex(ShopProduct p);
  // The price; -1 when the saved offer points outside its table.
  static int Price(ShopProduct p);
  // Owned, or not sellable at all (an offer outside its table counts as owned).
  static bool IsOwned(ShopProduct p);
  static const char* EventName(ShopProduct p);
  // Writes the purchase's unlocks in order; pictures go through unlockPicture.
  static void Unlock(ShopProduct p, const std::function<void(int)>& unlockPicture);

  // The free brush: its class and colour index (-1 when the saved position is outside).
  static int FreeBrushClass();
  static int FreeBrushColorIndex();
  static bool IsFreeBrushOwned();
  static void GrantFreeBrush();
};

}  // namespace quorvel
