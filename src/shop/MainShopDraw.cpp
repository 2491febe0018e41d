/*
 * Picks the day's shop offers at random and moves them to and from the save. Draw gathers what is
 * still unowned, shuffles it and falls back on a random position where nothing is left; Save
 * writes the result and Saved reads it back. The brush and pack values are positions in the shop
 * pools, not colour indices, so ShopCatalog has to translate them before use.
 */
#include "shop/MainShopDraw.h"

#include <array>
#include <vector>

#include "board/RandomNumExtensions.h"
#include "board/ThreadSafeRandom.h"
#include "data/GlobalValue.h"
#include "shop/ShopCatalog.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

int RandomBelow(size_t n) { return ThreadSafeRandom::ThisThreadsRandom().Next(static_cast<int>(n)); }

// First of the shuffled list of positions whose flag is unset, or -1.
int FirstUnowned(size_t count, const std::vector<bool>& owned) {
  // Flags missing from a short ownership list count as unowned, so a pack added to the end of the
  // table can be offered.
  std::vector<int> open;
  for (size_t i = 0; i < count; ++i)
    if (i >= owned.size() || !owned[i]) open.push_back(static_cast<int>(i));
  if (open.empty()) return -1;
  RandomNumExtensions::Shuffle(open);
  return open[0];
}

}  // namespace

MainShopOffers MainShopDraw::Draw() {
  std::array<int, 3> offer{-1, -1, -1};
  std::array<int, 3> second{-1, -1, -1};
  for (int c = 0; c < 3; ++c) {
    const std::vector<int>& pool = ShopCatalog::ShopColorPool(c);
    std::vector<int> open;
    // The ownership test takes the colour index stored in the pool, while the list keeps the
    // position, which is what gets saved.
    for (size_t i = 0; i < pool.size(); ++i)
      if (!ShopCatalog::IsColorOwned(c, pool[i])) open.push_back(static_cast<int>(i));
    if (open.empty()) continue;
    RandomNumExtensions::Shuffle(open);
    offer[static_cast<size_t>(c)] = open[0];
    // With unowned positions 2 and 5 shuffled to 5, 2, the brush on sale is 5 and the free-brush
    // candidate is 2. A class with a single unowned colour gives it to the sale and has no
    // candidate.
    if (open.size() >= 2) second[static_cast<size_t>(c)] = open[1];
  }
  MainShopOffers o;
  std::vector<int> classes{0, 1, 2};
  // Shuffling the classes first gives each class with a candidate a chance, instead of favouring
  // the lowest one.
  RandomNumExtensions::Shuffle(classes);
  for (int c : classes) {
    if (second[static_cast<size_t>(c)] == -1) continue;
    o.freeBrushColorType = c;
    o.freeBrushIndex = second[static_cast<size_t>(c)];
    break;
  }
  o.profilePackIndex = FirstUnowned(GlobalValue::shopProfilePackPool().size(), SaveManager::UnlockedShopProfilePack());
  o.colorPackIndex = FirstUnowned(GlobalValue::shopColorPackPool().size(), SaveManager::UnlockedShopColorPack());

  // What the player owns entirely is still offered (it shows as taken).
  if (o.freeBrushColorType == -1) o.freeBrushColorType = RandomBelow(3);
  // Needs the class settled first, since the pools of the three classes may differ in length.
  // Class and position are set together above, so both are still -1 or neither is.
  if (o.freeBrushIndex == -1) o.freeBrushIndex = RandomBelow(ShopCatalog::ShopColorPool(o.freeBrushColorType).size());
  if (o.profilePackIndex == -1) o.profilePackIndex = RandomBelow(GlobalValue::shopProfilePackPool().size());
  if (o.colorPackIndex == -1) o.colorPackIndex = RandomBelow(GlobalValue::shopColorPackPool().size());
  for (int c = 0; c < 3; ++c)
    if (offer[static_cast<size_t>(c)] == -1) offer[static_cast<size_t>(c)] = RandomBelow(ShopCatalog::ShopColorPool(c).size());
  o.brush_S_Index = offer[0];
  o.brush_M_Index = offer[1];
  o.brush_L_Index = offer[2];
  return o;
}

void MainShopDraw::Save(const MainShopOffers& o) {
  SaveManager::SavedMainShopFreeBrushColorType(o.freeBrushColorType);
  SaveManager::SavedMainShopFreeBrushIndex(o.freeBrushIndex);
  SaveManager::SavedMainShopProfilePackIndex(o.profilePackIndex);
  SaveManager::SavedMainShopColorPackIndex(o.colorPackIndex);
  SaveManager::SavedMainShopBrush_S_Index(o.brush_S_Index);
  SaveManager::SavedMainShopBrush_M_Index(o.brush_M_Index);
  SaveManager::SavedMainShopBrush_L_Index(o.brush_L_Index);
  // One flush after the seven setters, so the offers are written out as a set.
  SaveManager::SaveAll();
}

// Returns the saved values unchecked; a position outside its pool is handled by the ShopCatalog
// lookups.
MainShopOffers MainShopDraw::Saved() {
  MainShopOffers o;
  o.freeBrushColorType = SaveManager::SavedMainShopFreeBrushColorType();
  o.freeBrushIndex = SaveManager::SavedMainShopFreeBrushIndex();
  o.profilePackIndex = SaveManager::SavedMainShopProfilePackIndex();
  o.colorPackIndex = SaveManager::SavedMainShopColorPackIndex();
  o.brush_S_Index = SaveManager::SavedMainShopBrush_S_Index();
  o.brush_M_Index = SaveManager::SavedMainShopBrush_M_Index();
  o.brush_L_Index = SaveManager::SavedMainShopBrush_L_Index();
  return o;
}

}  // namespace quorvel
