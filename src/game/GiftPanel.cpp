/*
 * Unlocks the reward pack of a level in the saved state and drives the gift screen that presents
 * it. Unlocking and presenting are separate: getRewardsAfterWin changes the save, while
 * SetupRewardsPanel only fills the widgets, and neither calls the other. On screen, OpenGiftPanel
 * shows the closed box, onClickGiftBox swaps it for the rewards, and the claim handler closes
 * everything and hands over to the caller's callback. Colours come in three classes, numbered 0, 1
 * and 2 for S, M and L throughout. Widgets may be null, which the small show and open helpers
 * tolerate.
 */
#include "game/GiftPanel.h"

#include <cstdio>
#include <optional>
#include <string>

#include "data/GlobalValue.h"
#include "data/ProfilePack.h"
#include "platform/Animator.h"
#include "platform/base/CrashReporter.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "profile/ProfileManager.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

void Show(Node* n, bool show) {
  if (n) n->SetActive(show);
}

// Shown with its opening animation, when it has one.
void Open(Node* n) {
  if (!n) return;
  n->SetActive(true);
  if (n->animator()) n->animator()->SetTrigger("Open");
}

// Asks for visibility through the whole hierarchy, so a node that is active itself under a hidden
// parent counts as not shown.
bool IsShown(const Node* n) { return n && n->activeInHierarchy(); }

// Returns a copy: changes to the flags last only once SaveColors has written them back.
std::vector<bool> SavedColors(int colorType) {
  if (colorType == 0) return SaveManager::UnlockedColor_S();
  if (colorType == 1) return SaveManager::UnlockedColor_M();
  return SaveManager::UnlockedColor_L();
}

void SaveColors(int colorType, const std::vector<bool>& flags) {
  if (colorType == 0) SaveManager::UnlockedColor_S(flags);
  else if (colorType == 1) SaveManager::UnlockedColor_M(flags);
  else SaveManager::UnlockedColor_L(flags);
}

const std::vector<int>& ColorsOf(const ProfilePack& pack, int colorType) {
  if (colorType == 0) return pack.colorIndex_S;
  if (colorType == 1) return pack.colorIndex_M;
  return pack.colorIndex_L;
}

std::string Hex(Color c) {
  // Exactly room for "#", six digits and the terminator. Adding 0.5 rounds to the nearest step, so
  // a component of 0.5 becomes 128, printed as 80.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<unsigned>(c.r * 255.0f + 0.5f),
                static_cast<unsigned>(c.g * 255.0f + 0.5f), static_cast<unsigned>(c.b * 255.0f + 0.5f));
  return buf;
}

// Indexed by the colour class, so the order must match the 0, 1, 2 choices in the helpers above.
constexpr const char* kClassNames[] = {"S", "M", "L"};

}  // namespace

// Null both for a level outside the table and for one that has no pack. Otherwise the pointer
// leads into the table held by GlobalValue, so the caller must not free it.
const ProfilePack* GiftPanel::PackOf(int level) {
  const std::vector<std::optional<ProfilePack>>& packs = GlobalValue::levelRewardProfilePack();
  if (level < 0 || static_cast<size_t>(level) >= packs.size()) return nullptr;
  const std::optional<ProfilePack>& pack = packs[static_cast<size_t>(level)];
  return pack ? &*pack : nullptr;
}

// Returns false, with nothing changed, when the level has no pack. True means that there was a
// pack, not that anything in it was new.
bool GiftPanel::getRewardsAfterWin(int level) {
  const ProfilePack* pack = PackOf(level);
  if (!pack) return false;
  for (int p : pack->profileIndex) ProfileManager::UnlockProfileByIndex(p);
  for (int c = 0; c < 3; ++c) {
    std::vector<bool> flags = SavedColors(c);
    for (int index : ColorsOf(*pack, c)) {
      // An index beyond the pool is skipped; the rest of the pack still unlocks.
      if (index >= 0 && static_cast<size_t>(index) < flags.size()) flags[static_cast<size_t>(index)] = true;
    }
    SaveColors(c, flags);
  }
  // Runs after all three classes are saved, so that anything read back from the save already
  // includes the new colours.
  ProfileManager::UpdateCurrentProfileColorSetting();
  ProfileManager::UpdateBrushChoosingItems(false);
  CrashReporter::Breadcrumb("[GameManager][getRewardsAfterWin] Level " + std::to_string(level) + " pack unlocked");
  return true;
}

void GiftPanel::SetupRewardsPanel(int level) {
  if (const ProfilePack* pack = PackOf(level)) SetupRewardsPanel(*pack);
}

void GiftPanel::SetupRewardsPanel(const ProfilePack& pack) {
  if (!pack.profileIndex.empty()) {
    // The pack's colours are unlocked too, but the picture is the news.
    Show(w_.GiftCanvasRewardPanelColorsCanvasObj, false);
    Show(w_.GiftCanvasRewardPanelProfileCanvasObj, true);
    // Only the first picture is presented, even though getRewardsAfterWin unlocks each one in the
    // pack.
    ProfileManager::SetupRewardsPanelProfilePicture(pack.profileIndex[0]);
    return;
  }
  Show(w_.GiftCanvasRewardPanelColorsCanvasObj, true);
  Show(w_.GiftCanvasRewardPanelProfileCanvasObj, false);
  for (int c = 0; c < 3; ++c) SetupColorClass(c, ColorsOf(pack, c));
  // Has to come last, since the calls above decide which rows are active and therefore stacked.
  StackColorRows();
}

void GiftPanel::StackColorRows() {
  std::vector<Node*> rows;
  for (int c = 0; c < 3; ++c) {
    // Looks at the row's own flag, so the rows can be laid out while the panel around them is
    // still hidden.
    if (Node* row = ColorCanvas(c); row && row->activeSelf()) rows.push_back(row);
  }
  if (rows.empty()) return;
  // Centres the visible rows as a group around colorRowsCentreY. With a centre of 400 and a
  // spacing of 150, three rows land at 250, 400 and 550, two at 325 and 475, and a single one at
  // 400. The empty case has to return earlier, because size() - 1 would wrap around.
  const float first = w_.colorRowsCentreY - w_.colorRowSpacing * static_cast<float>(rows.size() - 1) / 2;
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i]->rect.anchoredPosition.y = first + w_.colorRowSpacing * static_cast<float>(i);
}

// Hides the whole row when the pack has no colours of this class. Otherwise colour k goes to slot
// k and the remaining slots are hidden: two colours in four slots leave the last two off. Colours
// beyond the number of slots are not displayed.
void GiftPanel::SetupColorClass(int colorType, const std::vector<int>& colors) {
  Show(ColorCanvas(colorType), !colors.empty());
  if (colors.empty()) return;
  const std::vector<Node*>& slots = Slots(colorType);
  for (size_t k = 0; k < slots.size(); ++k) {
    Node* slot = slots[k];
    if (!slot) continue;
    // A slot also stays hidden when the palette has no colour for the index, and the later colours
    // do not move up to fill the gap.
    const std::optional<Color> color =
        k < colors.size() ? ProfileManager::PaletteColor(colorType, colors[k]) : std::nullopt;
    if (color && slot->image()) slot->image()->color = *color;
    Show(slot, color.has_value());
  }
}

// Resets the screen to its first step, clearing what an earlier gift left visible, before the
// canvas itself is opened. The contents of the reward panel are not touched here.
void GiftPanel::OpenGiftPanel() {
  Show(w_.GiftCanvasLightBgObj, false);
  Open(w_.GiftCanvasGiftBoxObj);
  Show(w_.GiftCanvasTapTextObj, true);
  Show(w_.GiftCanvasRewardPanelObj, false);
  Show(w_.GiftCanvasExplosionObj, false);
  Open(w_.GiftCanvasObj);
}

void GiftPanel::CloseGiftPanel() {
  for (Node* n : {w_.GiftCanvasObj, w_.GiftCanvasLightBgObj, w_.GiftCanvasGiftBoxObj, w_.GiftCanvasRewardPanelObj,
                  w_.GiftCanvasExplosionObj}) {
    Show(n, false);
  }
}

// Only switches visibility, so SetupRewardsPanel must have filled the reward panel before the tap.
void GiftPanel::onClickGiftBox() {
  Show(w_.GiftCanvasGiftBoxObj, false);
  Show(w_.GiftCanvasTapTextObj, false);
  Open(w_.GiftCanvasLightBgObj);
  Open(w_.GiftCanvasRewardPanelObj);
  Open(w_.GiftCanvasExplosionObj);
}

void GiftPanel::onClickClaimOnGiftCanvasRewardPanel(const std::function<void()>& openLevelCompletedPanel) {
  CloseGiftPanel();
  if (openLevelCompletedPanel) openLevelCompletedPanel();
  // The picture is removed only after the gift screen has been hidden and the next panel opened.
  ProfileManager::DestroyRewardsPanelProfilePicture();
}

bool GiftPanel::shown() const { return IsShown(w_.GiftCanvasObj); }

Node* GiftPanel::ColorCanvas(int colorType) const {
  if (colorType == 0) return w_.GiftCanvasRewardPanelColorCanvas_S_Obj;
  if (colorType == 1) return w_.GiftCanvasRewardPanelColorCanvas_M_Obj;
  return w_.GiftCanvasRewardPanelColorCanvas_L_Obj;
}

const std::vector<Node*>& GiftPanel::Slots(int colorType) const {
  if (colorType == 0) return w_.GiftCanvasRewardPanelColorCanvas_S_UnlockColorObj;
  if (colorType == 1) return w_.GiftCanvasRewardPanelColorCanvas_M_UnlockColorObj;
  return w_.GiftCanvasRewardPanelColorCanvas_L_UnlockColorObj;
}

Json GiftPanel::DumpState() const {
  Json j;
  j["shown"] = shown();
  j["boxShown"] = IsShown(w_.GiftCanvasGiftBoxObj);
  j["rewardPanelShown"] = IsShown(w_.GiftCanvasRewardPanelObj);
  j["pictureShown"] = IsShown(w_.GiftCanvasRewardPanelProfileCanvasObj);
  Json colors = Json::object();
  for (int c = 0; c < 3; ++c) {
    Json shownSlots = Json::array();
    // A hidden row still gets its key, with an empty array, so the dump has the same shape for
    // each gift.
    if (IsShown(ColorCanvas(c))) {
      for (const Node* slot : Slots(c)) {
        if (IsShown(slot) && slot->image()) shownSlots.push_back(Hex(slot->image()->color));
      }
    }
    colors[kClassNames[c]] = shownSlots;
  }
  j["colors"] = colors;
  return j;
}

}  // namespace quorvel
