/*
 * Translates saved offers into products, prices, ownership and unlocks. A lookup runs in two
 * steps: OfferIndex gives a saved position, then the pool at that position gives a pack or a
 * colour index, whose flag is read from SaveManager. Positions and colour indices are both plain
 * ints and must not be mixed. Nothing is cached here, so a changed save shows in the next call; an
 * unlock copies the flag array, changes the copy and hands it back.
 */
#include "shop/ShopCatalog.h"

#include "data/GlobalValue.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

// The sign is tested before the cast, because -1 as a size_t would become a huge number.
bool InRange(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

// Returns a copy, so changes have no effect until SaveOwned passes them back. A class other than 0
// or 1 is taken as L, here and in the pool lookups.
std::vector<bool> Owned(int colorClass) {
  if (colorClass == 0) return SaveManager::UnlockedColor_S();
  if (colorClass == 1) return SaveManager::UnlockedColor_M();
  return SaveManager::UnlockedColor_L();
}

void SaveOwned(int colorClass, const std::vector<bool>& v) {
  if (colorClass == 0) SaveManager::UnlockedColor_S(v);
  else if (colorClass == 1) SaveManager::UnlockedColor_M(v);
  else SaveManager::UnlockedColor_L(v);
}

// Meant for the three brush products; a pack passed here would come out as class 2, so callers
// sort packs out first.
int BrushClass(ShopProduct p) { return p == ShopProduct::BrushS ? 0 : (p == ShopProduct::BrushM ? 1 : 2); }

}  // namespace

const std::vector<int>& ShopCatalog::ShopColorPool(int colorClass) {
  if (colorClass == 0) return GlobalValue::shopColorPool_S();
  if (colorClass == 1) return GlobalValue::shopColorPool_M();
  return GlobalValue::shopColorPool_L();
}

const std::vector<std::string>& ShopCatalog::UserColorPool(int colorClass) {
  if (colorClass == 0) return GlobalValue::userColorPool_S();
  if (colorClass == 1) return GlobalValue::userColorPool_M();
  return GlobalValue::userColorPool_L();
}

// For a pool of {4, 9, 12}, position 1 gives colour 9 and position 3 gives -1.
int ShopCatalog::ShopColorAt(int colorClass, int position) {
  const std::vector<int>& pool = ShopColorPool(colorClass);
  return InRange(position, pool.size()) ? pool[static_cast<size_t>(position)] : -1;
}

bool ShopCatalog::IsColorOwned(int colorClass, int colorIndex) {
  const std::vector<bool> owned = Owned(colorClass);
  return InRange(colorIndex, owned.size()) && owned[static_cast<size_t>(colorIndex)];
}

// Indices outside the owned array are skipped and the array is not grown; repeated or already
// owned colours change nothing.
void ShopCatalog::UnlockColors(int colorClass, const std::vector<int>& colorIndices) {
  if (colorIndices.empty()) return;
  std::vector<bool> owned = Owned(colorClass);
  for (int c : colorIndices)
    if (InRange(c, owned.size())) owned[static_cast<size_t>(c)] = true;
  SaveOwned(colorClass, owned);
}

bool ShopCatalog::IsPackOwned(const std::vector<bool>& flags, int position) {
  return InRange(position, flags.size()) && flags[static_cast<size_t>(position)];
}

// A position beyond the saved flags is dropped without a write, so the flag list has to be as long
// as the pack table for each purchase to be remembered.
void ShopCatalog::SetPackOwned(bool profilePack, int position) {
  std::vector<bool> flags = profilePack ? SaveManager::UnlockedShopProfilePack() : SaveManager::UnlockedShopColorPack();
  if (!InRange(position, flags.size())) return;
  flags[static_cast<size_t>(position)] = true;
  if (profilePack) SaveManager::UnlockedShopProfilePack(flags);
  else SaveManager::UnlockedShopColorPack(flags);
}

int ShopCatalog::OfferIndex(ShopProduct p) {
  switch (p) {
    case ShopProduct::ProfilePack: return SaveManager::SavedMainShopProfilePackIndex();
    case ShopProduct::ColorPack: return SaveManager::SavedMainShopColorPackIndex();
    case ShopProduct::BrushS: return SaveManager::SavedMainShopBrush_S_Index();
    case ShopProduct::BrushM: return SaveManager::SavedMainShopBrush_M_Index();
    case ShopProduct::BrushL: return SaveManager::SavedMainShopBrush_L_Index();
  }
  // Reached only by a value that is none of the enumerators.
  return -1;
}

int ShopCatalog::Price(ShopProduct p) {
  const int i = OfferIndex(p);
  switch (p) {
    case ShopProduct::ProfilePack: {
      const auto& pool = GlobalValue::shopProfilePackPool();
      return InRange(i, pool.size()) ? pool[static_cast<size_t>(i)].price : -1;
    }
    case ShopProduct::ColorPack: {
      const auto& pool = GlobalValue::shopColorPackPool();
      return InRange(i, pool.size()) ? pool[static_cast<size_t>(i)].price : -1;
    }
    // Brush prices are fixed per size, so unlike the packs they do not depend on the saved offer.
    case ShopProduct::BrushS: return GlobalValue::priceOfBrushS;
    case ShopProduct::BrushM: return GlobalValue::priceOfBrushM;
    case ShopProduct::BrushL: return GlobalValue::priceOfBrushL;
  }
  return -1;
}

bool ShopCatalog::IsOwned(ShopProduct p) {
  const int i = OfferIndex(p);
  switch (p) {
    case ShopProduct::ProfilePack:
      // An offer outside the table reports as owned, which makes the buying code refuse it before
      // its price of -1 matters.
      return !InRange(i, GlobalValue::shopProfilePackPool().size()) ||
             IsPackOwned(SaveManager::UnlockedShopProfilePack(), i);
    case ShopProduct::ColorPack:
      return !InRange(i, GlobalValue::shopColorPackPool().size()) || IsPackOwned(SaveManager::UnlockedShopColorPack(), i);
    default: {
      const int colorClass = BrushClass(p);
      // Two lookups: the saved position becomes a colour index first, and that index is what the
      // ownership flags use.
      const int c = ShopColorAt(colorClass, i);
      return c < 0 || IsColorOwned(colorClass, c);
    }
  }
}

const char* ShopCatalog::EventName(ShopProduct p) {
  switch (p) {
    case ShopProduct::ProfilePack: return "BuyProfilePack";
    case ShopProduct::ColorPack: return "BuyColorPack";
    case ShopProduct::BrushS: return "BuyBrushS";
    case ShopProduct::BrushM: return "BuyBrushM";
    case ShopProduct::BrushL: return "BuyBrushL";
  }
  return "";
}

// Grants what the current offer holds and takes no payment; ShopManager::buy checks the price and
// charges for it. An offer outside its table grants nothing.
void ShopCatalog::Unlock(ShopProduct p, const std::function<void(int)>& unlockPicture) {
  const int i = OfferIndex(p);
  if (p == ShopProduct::ProfilePack) {
    const auto& pool = GlobalValue::shopProfilePackPool();
    if (!InRange(i, pool.size())) return;
    const ProfilePack& pack = pool[static_cast<size_t>(i)];
    // Without a picture callback the pictures are skipped, but the colours and the pack flag are
    // still written.
    if (unlockPicture)
      for (int picture : pack.profileIndex) unlockPicture(picture);
    UnlockColors(0, pack.colorIndex_S);
    UnlockColors(1, pack.colorIndex_M);
    UnlockColors(2, pack.colorIndex_L);
    // The pack flag is separate from its colours: owning each colour one by one does not mark the
    // pack as owned.
    SetPackOwned(true, i);
  } else if (p == ShopProduct::ColorPack) {
    const auto& pool = GlobalValue::shopColorPackPool();
    if (!InRange(i, pool.size())) return;
    const ShopColorPack& pack = pool[static_cast<size_t>(i)];
    UnlockColors(0, pack.colorIndex_S);
    UnlockColors(1, pack.colorIndex_M);
    UnlockColors(2, pack.colorIndex_L);
    SetPackOwned(false, i);
  } else {
    const int colorClass = BrushClass(p);
    const int c = ShopColorAt(colorClass, i);
    if (c >= 0) UnlockColors(colorClass, {c});
  }
}

// The saved class passes through ClassOf, so an unset -1 is read as L.
int ShopCatalog::FreeBrushClass() { return ClassOf(SaveManager::SavedMainShopFreeBrushColorType()); }

int ShopCatalog::FreeBrushColorIndex() {
  return ShopColorAt(FreeBrushClass(), SaveManager::SavedMainShopFreeBrushIndex());
}

bool ShopCatalog::IsFreeBrushOwned() {
  const int c = FreeBrushColorIndex();
  // As with the paid offers, a position outside the pool counts as owned, so no free brush is
  // promised that could not be granted.
  return c < 0 || IsColorOwned(FreeBrushClass(), c);
}

void ShopCatalog::GrantFreeBrush() {
  const int c = FreeBrushColorIndex();
  if (c >= 0) UnlockColors(FreeBrushClass(), {c});
}

}  // namespace quorvel
