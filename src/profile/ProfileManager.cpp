/*
 * Runs the profile picture feature: choosing a picture, unlocking new ones, and recolouring its
 * regions from the colours the player owns. SaveManager holds the lasting choices; handlers write
 * there first and then refresh the views, which read the values back. The shown pictures, cell
 * lists and current brush are shared static state, while scene nodes, templates and the cell pool
 * belong to the instance in instance_. Start has to run after the scene nodes are set, and the
 * brush buttons are refreshed after the picture, because their number comes from its regions.
 */
#include "profile/ProfileManager.h"

#include <exception>

#include "board/ColorText.h"
#include "data/GlobalValue.h"
#include "platform/Animator.h"
#include "platform/base/CrashReporter.h"
#include "platform/Image.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "platform/StateDump.h"
#include "profile/ProfilePictureFile.h"
#include "services/CommonFunctions.h"
#include "services/SystemHintManager.h"
#include "services/TextManager.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

void Show(Node* n, bool on) {
  if (n) n->SetActive(on);
}

// Asks about the whole hierarchy, so a panel that is active itself but sits under a hidden parent
// counts as not shown.
bool IsShown(const Node* n) { return n && n->activeInHierarchy(); }

// Shows a panel and plays its opening ease, when it has one.
void OpenPanel(Node* panel) {
  if (!panel) return;
  panel->SetActive(true);
  if (Animator* a = panel->animator()) a->SetTrigger("Open");
}

void Trigger(Animator* animator, const std::string& name) {
  if (animator) animator->SetTrigger(name);
}

// Class numbers are 0 for S, 1 for M and 2 for L. Other values would land on L, so PaletteColor
// checks the range before it comes here.
const std::vector<std::string>& Pool(int colorType) {
  return colorType == 0 ? GlobalValue::userColorPool_S()
                        : (colorType == 1 ? GlobalValue::userColorPool_M() : GlobalValue::userColorPool_L());
}

const std::vector<int>& SettingOf(const ProfilePictureColorSetting& s, int colorType) {
  return colorType == 0 ? s.colorSetting_S : (colorType == 1 ? s.colorSetting_M : s.colorSetting_L);
}

// Gives a reference into the caller's setting, so SelectColor can change one entry and then save
// the whole struct.
std::vector<int>& SettingOf(ProfilePictureColorSetting& s, int colorType) {
  return colorType == 0 ? s.colorSetting_S : (colorType == 1 ? s.colorSetting_M : s.colorSetting_L);
}

// The result is a copy. A change to it lasts only once SaveOwnedColors has written it back.
std::vector<bool> OwnedColors(int colorType) {
  return colorType == 0 ? SaveManager::UnlockedColor_S()
                        : (colorType == 1 ? SaveManager::UnlockedColor_M() : SaveManager::UnlockedColor_L());
}

void SaveOwnedColors(int colorType, const std::vector<bool>& owned) {
  if (colorType == 0) SaveManager::UnlockedColor_S(owned);
  if (colorType == 1) SaveManager::UnlockedColor_M(owned);
  if (colorType == 2) SaveManager::UnlockedColor_L(owned);
}

// The record's own Destroy runs before the record is freed, since dropping the record alone leaves
// the widgets to the scene, as the manager's destructor does. The pointer ends up null, so a
// second call does nothing.
void DestroyPicture(std::unique_ptr<ProfilePicture>& p) {
  if (!p) return;
  p->Destroy();
  p.reset();
}

}  // namespace

// The newest manager becomes the instance that the static methods work through. Picture templates
// are loaded once here, with their place in the vector as the picture index, and each shown
// picture is later created from them.
ProfileManager::ProfileManager(ProfileGame& game, Analytics& analytics) : game_(game), analytics_(analytics) {
  instance_ = this;
  StateDump::SetSection("profile", [] { return instance_ ? DumpState() : Json::object(); });
  templates_.reserve(GlobalValue::profileCount);
  for (int p = 0; p < GlobalValue::profileCount; ++p) templates_.push_back(ProfilePictureFile::Load(p));
}

// The instance and its dump section are given up only if no newer manager has taken over. The
// picture index goes back to -1 so that the next manager sees a difference from the saved index
// and builds its copies anew.
ProfileManager::~ProfileManager() {
  if (instance_ == this) {
    instance_ = nullptr;
    StateDump::RemoveSection("profile");
  }
  // The widgets go with the scene; only our records of them end here.
  currentProfilePictureIndex = -1;
  currentProfilePictureObjOfMainView.reset();
  currentProfilePictureObjOfProfilePictureSelectingPanel.reset();
  currentProfilePictureObjOfProfileColoringPanel.reset();
  currentProfilePictureObjOfRewardsPanel.reset();
  profileSelectingCellList.clear();
  brushColorSelectingCellObjList.clear();
  colorCellPool_.reset();
}

// Cells are made when the pool asks for one and are named by a running counter: "Color0", "Color1"
// and so on.
void ProfileManager::SetColorCellPoolNode(Node& poolNode) {
  colorCellPool_ = std::make_unique<SimpleObjectPool<ProfileColorSelectingCell>>(poolNode, [this] {
    return std::make_unique<ProfileColorSelectingCell>("Color" + std::to_string(madeColorCells_++));
  });
}

// The order matters: the cells must be in the list before UpdateProfilePicture colours them, and
// the colouring panel's picture must exist before its regions are counted for the brush buttons.
// An exception skips the remaining steps but is logged and goes no further.
void ProfileManager::Start() {
  try {
    SetupProfileSelectingView();
    UpdateProfilePicture();
    UpdateBrushChoosingItems(true);
  } catch (const std::exception& e) {
    Log(std::string("[ProfileManager][Start] Exception occurred: ") + e.what());
  }
}

void ProfileManager::Update() {
  try {
    hideCellsOutOfView();
  } catch (const std::exception& e) {
    Log(std::string("[ProfileManager][Update] Exception occurred: ") + e.what());
  }
}

// Switches off the cells scrolled out of the grid's parent, which acts as the viewport. With the
// panel hidden there is nothing to do, and the cells keep their state until it is shown.
void ProfileManager::hideCellsOutOfView() {
  Node* grid = profileSelectingCanvasContentParentTransform;
  if (!grid || !grid->parent() || !IsShown(profilePictureSelectingPanelObj)) return;
  const Rect view = grid->parent()->WorldRect();
  for (const auto& cell : profileSelectingCellList) {
    if (!cell || !cell->cellObj) continue;
    const Rect r = cell->cellObj->WorldRect();
    // A cell that only touches the edge is out: with a view from y 100 to 900, a cell starting at
    // 900 or ending at 100 is hidden.
    const bool inView = r.y < view.y + view.h && r.y + r.h > view.y;
    // Compares the cell's own flag and not its visibility through the parents, and sets it only
    // when it differs.
    if (cell->cellObj->activeSelf() != inView) cell->cellObj->SetActive(inView);
  }
}

// An empty entry is written as -1 instead of being left out, so positions in the dump match
// positions in the lists.
Json ProfileManager::DumpState() {
  Json j = Json::object();
  j["currentProfilePictureIndex"] = currentProfilePictureIndex;
  j["selectedBrush"] = {{"brushType", std::string(1, "SML"[static_cast<int>(currentSelectedBrushItem.brushType)])},
                        {"brushTypeIndex", currentSelectedBrushItem.brushTypeIndex}};
  Json cells = Json::array();
  for (const auto& c : profileSelectingCellList) cells.push_back(c ? c->profileIndex : -1);
  j["cells"] = cells;
  Json colours = Json::array();
  for (const auto& c : brushColorSelectingCellObjList) colours.push_back(c ? c->colorIndex : -1);
  j["palette"] = colours;
  return j;
}

// Without an instance there is no analytics object to reach, and the event is dropped.
void ProfileManager::LogEvent(const std::string& name, const EventParams& params) {
  if (instance_) instance_->analytics_.LogEvent(name, params);
}

// ---- Pictures and colours ----

std::optional<Color> ProfileManager::PaletteColor(int colorType, int cIndex) {
  if (colorType < 0 || colorType > 2) return std::nullopt;
  const std::vector<std::string>& pool = Pool(colorType);
  // The index comes from saved settings or defaults, which may not match the pool's size, so an
  // unknown colour is reported as nullopt and each caller decides what to show.
  if (cIndex < 0 || cIndex >= static_cast<int>(pool.size())) return std::nullopt;
  const IntColor c = ColorText::GetRGBVectorFromString(pool[static_cast<size_t>(cIndex)]);
  return Color::Bytes(static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b));
}

// Each call makes a separate picture that the caller owns. An index without a template is logged
// and gives null, which callers have to check.
std::unique_ptr<ProfilePicture> ProfileManager::CreateProfilePicture(int pIndex) const {
  if (pIndex < 0 || pIndex >= static_cast<int>(templates_.size())) {
    Log("[ProfileManager][CreateProfilePicture] No picture " + std::to_string(pIndex));
    return nullptr;
  }
  return ProfilePicture::Create(templates_[static_cast<size_t>(pIndex)], pIndex);
}

// Region k takes its colour from entry k of the setting. The first region without a valid colour
// ends the class: with entries for two regions out of three, the first two are painted, the
// failure is logged and the third keeps the colour it had.
void ProfileManager::ColorClass(ProfilePicture& pic, int colorType, const std::vector<int>& setting) {
  ProfilePicture::Regions& regions = pic.ColoringPart(colorType);
  for (size_t k = 0; k < regions.size(); ++k) {
    const std::optional<Color> c =
        k < setting.size() ? PaletteColor(colorType, setting[k]) : std::nullopt;
    if (!c) {
      Log(std::string("[ProfileManager][SetColorSettingToProfileObj] Profile color ") + "SML"[colorType] +
          " set failed");
      return;
    }
    for (Image* image : regions[k])
      if (image) image->color = *c;
  }
}

void ProfileManager::SetColorSettingToProfileObj(ProfilePicture* gObj, const ProfilePictureColorSetting& pColorSetting) {
  if (!gObj) return;
  // Each class is handled by itself, so a failure in S doesn't keep M and L from being coloured.
  for (int c = 0; c < 3; ++c) ColorClass(*gObj, c, SettingOf(pColorSetting, c));
}

// Repaints the three copies of the current picture and every selection cell from one read of the
// saved settings. The pointers that entry returns lead into that local copy and mustn't outlive
// this call. The reward picture is left out, as it shows default colours.
void ProfileManager::UpdateCurrentProfileColorSetting() {
  const AllProfilePictureColorSetting all = SaveManager::AllProfileColorSetting();
  auto entry = [&all](int p) -> const ProfilePictureColorSetting* {
    return p >= 0 && p < static_cast<int>(all.profileColorSetting.size()) ? &all.profileColorSetting[static_cast<size_t>(p)]
                                                                          : nullptr;
  };
  if (const ProfilePictureColorSetting* s = entry(currentProfilePictureIndex)) {
    SetColorSettingToProfileObj(currentProfilePictureObjOfMainView.get(), *s);
    SetColorSettingToProfileObj(currentProfilePictureObjOfProfilePictureSelectingPanel.get(), *s);
    SetColorSettingToProfileObj(currentProfilePictureObjOfProfileColoringPanel.get(), *s);
  }
  for (const auto& cell : profileSelectingCellList)
    if (const ProfilePictureColorSetting* s = cell ? entry(cell->profileIndex) : nullptr)
      SetColorSettingToProfileObj(cell->profilePictureObj.get(), *s);
}

// Removes the old picture from all three places before new ones are made, so that no holder
// carries two. The new copies don't have the player's colours yet; UpdateProfilePicture applies
// them straight afterwards.
void ProfileManager::replaceShownCopies(int pIndex) {
  DestroyPicture(currentProfilePictureObjOfMainView);
  DestroyPicture(currentProfilePictureObjOfProfilePictureSelectingPanel);
  DestroyPicture(currentProfilePictureObjOfProfileColoringPanel);
  auto place = [this, pIndex](std::unique_ptr<ProfilePicture>& slot, Node* holder) {
    slot = CreateProfilePicture(pIndex);
    if (slot && holder) slot->SetupProfilePicture(*holder);
  };
  place(currentProfilePictureObjOfMainView, profilePictureCanvasTransformOfMainView);
  place(currentProfilePictureObjOfProfilePictureSelectingPanel, profilePictureCanvasTransformOfProfilePictureSelectingPanel);
  place(currentProfilePictureObjOfProfileColoringPanel, profilePictureCanvasTransformOfProfileColoringPanel);
  // Set last, so that if creating a copy throws, the index still differs from the saved one and
  // the next update tries again.
  currentProfilePictureIndex = pIndex;
}

// Brings the views in line with the saved picture index. The copies are rebuilt only when the
// index has changed, but the colours are applied either way, which also covers a changed colour on
// the same picture. A saved index without a template leaves the present picture in place.
void ProfileManager::UpdateProfilePicture() {
  ProfileManager* pm = instance_;
  if (!pm) return;
  const int saved = SaveManager::ProfilePictureIndex();
  if (currentProfilePictureIndex != saved) {
    if (saved < 0 || saved >= static_cast<int>(pm->templates_.size())) {
      Log("[ProfileManager][UpdateProfilePicture] Profile picture index out of bounds");
      return;
    }
    pm->replaceShownCopies(saved);
  }
  UpdateCurrentProfileColorSetting();
}

// ---- Selection panel ----

void ProfileManager::SetupProfileSelectingView() {
  if (!instance_) return;
  // Old records and old nodes both go, so a repeated setup doesn't double the grid and the cells
  // are numbered from 0 again.
  profileSelectingCellList.clear();
  if (Node* grid = instance_->profileSelectingCanvasContentParentTransform) grid->DestroyChildren();
  const std::vector<bool> unlocked = SaveManager::ProfileUnlockStatus();
  for (int p = 0; p < GlobalValue::profileCount; ++p)
    if (p < static_cast<int>(unlocked.size()) && unlocked[static_cast<size_t>(p)]) addProfileSelectingCellToListByProfileIndex(p);
  UpdateProfileSelectingPanelHeight();
}

// The picture is created before the cell, so an index without a template adds no empty cell to the
// grid. The list's size at this moment serves as the new cell's place, which is why the cell is
// pushed last.
void ProfileManager::addProfileSelectingCellToListByProfileIndex(int pIndex) {
  ProfileManager* pm = instance_;
  if (!pm || !pm->profileSelectingCanvasContentParentTransform) return;
  std::unique_ptr<ProfilePicture> copy = pm->CreateProfilePicture(pIndex);
  if (!copy) return;
  std::unique_ptr<ProfileSelectingCell> cell =
      ProfileSelectingCell::Build(*pm->profileSelectingCanvasContentParentTransform, static_cast<int>(profileSelectingCellList.size()));
  copy->SetupProfilePicture(*cell->profilePictureParentTransform);
  cell->SetupCell(pIndex, std::move(copy));
  cell->UpdateCellSelectStatus();
  profileSelectingCellList.push_back(std::move(cell));
}

void ProfileManager::UpdateProfileSelectingPanelHeight() {
  ProfileManager* pm = instance_;
  if (!pm || !pm->profileSelectingCanvasContentParentTransform) return;
  const int n = static_cast<int>(profileSelectingCellList.size());
  Node& grid = *pm->profileSelectingCanvasContentParentTransform;
  // Four cells a row, rounded up: 4 cells give (4 + 3) / 4 = 1 row and 5 give 2. An empty grid
  // still gets a height of 300.
  grid.rect.sizeDelta.y = n == 0 ? 300.0f : static_cast<float>((n + 3) / 4) * kCellRowHeight + 44;
}

void ProfileManager::UpdateProfileSelectingStatus() {
  for (const auto& cell : profileSelectingCellList)
    if (cell) cell->UpdateCellSelectStatus();
}

// Picking the picture already in use changes nothing. Otherwise the new index must be saved before
// the updates at the end, because they read it from SaveManager and don't get it passed in.
void ProfileManager::SelectProfile(int pIndex) {
  if (pIndex == SaveManager::ProfilePictureIndex()) return;
  SaveManager::HasSelectedProfile(true);
  if (instance_) instance_->game_.CheckIfNeedToShowGoToProfileOnboarding();
  SaveManager::ProfilePictureIndex(pIndex);
  if (instance_ && IsShown(instance_->profileSelectingOnboardingCanvasObj))
    Trigger(instance_->profileSelectingOnboardingCanvasAnimatorController, "ChangeToColorHint");
  UpdateProfileSelectingStatus();
  UpdateProfilePicture();
  // Comes after UpdateProfilePicture, as the new picture may have other regions; this also moves
  // the brush back to its first region.
  UpdateBrushChoosingItems(true);
}

// Unlocks a picture together with the colours it uses by default. An index out of range or already
// unlocked returns at once, so an unlock given twice doesn't add a second cell.
void ProfileManager::UnlockProfileByIndex(int pIndex) {
  std::vector<bool> unlocked = SaveManager::ProfileUnlockStatus();
  if (pIndex < 0 || pIndex >= static_cast<int>(unlocked.size()) || unlocked[static_cast<size_t>(pIndex)]) return;
  unlocked[static_cast<size_t>(pIndex)] = true;
  SaveManager::ProfileUnlockStatus(unlocked);
  const auto& rows = GlobalValue::profilePictureDefaultColorSetting();
  if (pIndex < static_cast<int>(rows.size())) {
    // Colours are only added: a default S row of 2 and 5 sets those two flags and leaves the
    // others as they were. Indices beyond the owned list are skipped.
    for (int c = 0; c < 3; ++c) {
      std::vector<bool> owned = OwnedColors(c);
      for (int index : SettingOf(rows[static_cast<size_t>(pIndex)], c))
        if (index >= 0 && index < static_cast<int>(owned.size())) owned[static_cast<size_t>(index)] = true;
      SaveOwnedColors(c, owned);
    }
  }
  addProfileSelectingCellToListByProfileIndex(pIndex);
  // Needs the new cell in the list, since the height follows from the number of cells.
  UpdateProfileSelectingPanelHeight();
  UpdateProfileSelectingStatus();
}

// The onboarding layer stays away once the player has both chosen and coloured a picture. Until
// then it is shown, with the colouring hint if a picture has been chosen and the choosing hint if
// not.
void ProfileManager::onOpenProfilePictureSelectingPanel() {
  OpenPanel(profilePictureSelectingPanelObj);
  const bool selected = SaveManager::HasSelectedProfile();
  if (selected && SaveManager::HasColoredProfile()) {
    Show(profileSelectingOnboardingCanvasObj, false);
  } else {
    Show(profileSelectingOnboardingCanvasObj, true);
    Trigger(profileSelectingOnboardingCanvasAnimatorController, selected ? "ChangeToColorHint" : "ChooseHint");
  }
  UpdateProfilePicture();
  // Kept so that closing the panel can tell whether the choice has changed.
  profilePictureOriginalIndex = SaveManager::ProfilePictureIndex();
  CrashReporter::Breadcrumb("[ProfileManager] onOpenProfilePictureSelectingPanel");
}

void ProfileManager::onCloseProfilePictureSelectingPanel() {
  Show(profilePictureSelectingPanelObj, false);
  if (instance_) {
    instance_->game_.CheckIfNeedToShowMainViewOnboarding();
    instance_->game_.CheckIfNeedToShowGoToLevel2Onboarding();
  }
  const int saved = SaveManager::ProfilePictureIndex();
  // Compares only the state at opening and closing: going from 3 to 5 and back to 3 logs nothing,
  // and several changes in one visit log just the last.
  if (saved != profilePictureOriginalIndex) LogEvent("SelectProfile", {{"index", std::to_string(saved)}});
  CrashReporter::Breadcrumb("[ProfileManager] onCloseProfilePictureSelectingPanel");
}

bool ProfileManager::IsAnyPanelOpen() const {
  return IsShown(profilePictureSelectingPanelObj) || IsShown(profileColoringPanelObj);
}

// While an onboarding layer is up, the back key is ignored. If both panels are open the colouring
// panel closes first, and the next press closes the selection panel.
void ProfileManager::AndroidOnBack() {
  if (IsShown(profileSelectingOnboardingCanvasObj) || IsShown(profileColoringOnboardingCanvasObj)) return;
  if (IsShown(profileColoringPanelObj)) {
    onCloseProfileColoringPanel();
  } else if (IsShown(profilePictureSelectingPanelObj)) {
    onCloseProfilePictureSelectingPanel();
  }
}

// ---- Reward panel and main shop pack ----

void ProfileManager::SetupRewardsPanelProfilePicture(int pIndex) {
  // The old picture goes first, even if no new one can be made, so the panel can't show an
  // outdated reward.
  DestroyPicture(currentProfilePictureObjOfRewardsPanel);
  ProfileManager* pm = instance_;
  if (!pm) return;
  currentProfilePictureObjOfRewardsPanel = pm->CreateProfilePicture(pIndex);
  if (!currentProfilePictureObjOfRewardsPanel) return;
  if (pm->profilePictureCanvasTransformOfRewardsPanel)
    currentProfilePictureObjOfRewardsPanel->SetupProfilePicture(*pm->profilePictureCanvasTransformOfRewardsPanel);
  // Uses the picture's default colours and not the player's settings.
  SetColorSettingToProfileObj(currentProfilePictureObjOfRewardsPanel.get(),
                              GlobalValue::profilePictureDefaultColorSetting()[static_cast<size_t>(pIndex)]);
}

void ProfileManager::DestroyRewardsPanelProfilePicture() { DestroyPicture(currentProfilePictureObjOfRewardsPanel); }

// Slots and pictures are paired by position until the shorter list ends, so three slots with two
// indices leave the third untouched. Slots are not emptied here;
// DestroyMainShopProfilePackageProfiles does that.
void ProfileManager::AddProfileToMainShopProfilePackage(const std::vector<int>& pIndex) {
  ProfileManager* pm = instance_;
  if (!pm) return;
  const auto& slots = pm->mainShopProfilePictureParentTransforms;
  for (size_t i = 0; i < slots.size() && i < pIndex.size(); ++i) {
    std::unique_ptr<ProfilePicture> pic = pm->CreateProfilePicture(pIndex[i]);
    if (!pic || !slots[i]) continue;
    pic->SetupProfilePicture(*slots[i]);
    SetColorSettingToProfileObj(pic.get(), GlobalValue::profilePictureDefaultColorSetting()[static_cast<size_t>(pIndex[i])]);
    // The slot's node tree owns the widgets from here; the record is not needed.
  }
}

// No records of the shop pictures are kept, so the slots are cleared through their nodes:
// everything under a slot is removed, last child first. The loop relies on DestroyChild taking the
// node out of the list at once.
void ProfileManager::DestroyMainShopProfilePackageProfiles() {
  ProfileManager* pm = instance_;
  if (!pm) return;
  for (Node* slot : pm->mainShopProfilePictureParentTransforms) {
    if (!slot) continue;
    while (!slot->children().empty()) slot->DestroyChild(slot->children().back().get());
  }
}

// ---- Colouring panel ----

std::vector<std::unique_ptr<BrushButtonControl>>& ProfileManager::BrushButtons(int colorType) {
  // Uses the instance without a check, so callers have to make sure that there is one, as both
  // callers here do.
  ProfileManager& pm = *instance_;
  return colorType == 0 ? pm.brushChoosingItem_S : (colorType == 1 ? pm.brushChoosingItem_M : pm.brushChoosingItem_L);
}

// Fits the brush buttons to the picture on the colouring panel: one per region, the surplus
// hidden. Three S regions and five S buttons show buttons 0 to 2. Without a picture all the counts
// are 0 and every button is hidden.
void ProfileManager::UpdateBrushChoosingItems(bool selectDefaultBrushChoosingItem) {
  if (!instance_) return;
  const ProfilePictureColorSetting setting = SaveManager::GetProfilePictureColorSettingByIndex(currentProfilePictureIndex);
  ProfilePicture* pic = currentProfilePictureObjOfProfileColoringPanel.get();
  int counts[3] = {0, 0, 0};
  for (int c = 0; c < 3; ++c) {
    counts[c] = pic ? static_cast<int>(pic->ColoringPart(c).size()) : 0;
    const std::vector<int>& row = SettingOf(setting, c);
    auto& buttons = BrushButtons(c);
    for (size_t i = 0; i < buttons.size(); ++i) {
      BrushButtonControl* b = buttons[i].get();
      if (!b) continue;
      const bool used = static_cast<int>(i) < counts[c];
      Show(b->buttonObj, used);
      if (!used) continue;
      // If the saved row is too short or names an unknown colour, the button keeps the colour it
      // had.
      const std::optional<Color> color = i < row.size() ? PaletteColor(c, row[i]) : std::nullopt;
      if (color) b->SetButtonColor(*color);
    }
  }
  // SelectColor passes false here, so the player stays on the region just painted. With true, the
  // first region of the first class that has any is chosen, in the order S, M, L.
  if (!selectDefaultBrushChoosingItem) return;
  for (int c = 0; c < 3; ++c) {
    if (counts[c] > 0) {
      SelectBrushChoosingItem(static_cast<BrushType>(c), 0);
      return;
    }
  }
}

// Selects one region across all three classes and deselects every other button. The brush is
// stored first, because the palette rebuild at the end takes the class and the current colour from
// it.
void ProfileManager::SelectBrushChoosingItem(BrushType brushType, int brushTypeIndex) {
  currentSelectedBrushItem = BrushItem(brushType, brushTypeIndex);
  if (!instance_) return;
  for (int c = 0; c < 3; ++c) {
    auto& buttons = BrushButtons(c);
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (!buttons[i]) continue;
      if (c == static_cast<int>(brushType) && static_cast<int>(i) == brushTypeIndex) {
        buttons[i]->SelectCurrentBrush();
      } else {
        buttons[i]->UnselectCurrentBrush();
      }
    }
  }
  UpdateBrushColorSelectingPanel();
}

// Rebuilds the palette for the selected brush: the shown cells go back to the pool, then one is
// taken for each owned colour of the brush's class. Without a grid or a pool the palette stays
// empty.
void ProfileManager::UpdateBrushColorSelectingPanel() {
  ProfileManager* pm = instance_;
  if (!pm) return;
  const ProfilePictureColorSetting setting = SaveManager::GetProfilePictureColorSettingByIndex(currentProfilePictureIndex);
  std::vector<std::unique_ptr<ProfileColorSelectingCell>> old = std::move(brushColorSelectingCellObjList);
  brushColorSelectingCellObjList.clear();
  // Last cell first: the pool hands back the most recently returned, so the cells come
  // out again in the same order and each keeps the name of its place ("Color0" first).
  for (auto it = old.rbegin(); it != old.rend(); ++it) {
    if (pm->colorCellPool_) pm->colorCellPool_->ReturnObject(std::move(*it));
  }
  Node* grid = pm->colorSelectingCanvasContentParentTransform;
  if (!grid || !pm->colorCellPool_) return;
  const int type = static_cast<int>(currentSelectedBrushItem.brushType);
  const std::vector<bool> owned = OwnedColors(type);
  const std::vector<int>& row = SettingOf(setting, type);
  const int index = currentSelectedBrushItem.brushTypeIndex;
  // With no such region the value is -1, which matches no colour, so no cell gets the ring.
  const int current = index >= 0 && index < static_cast<int>(row.size()) ? row[static_cast<size_t>(index)] : -1;
  const int poolSize = static_cast<int>(Pool(type).size());
  // Here c is the colour's index in the pool, while the cell's place counts owned colours only. If
  // colours 0 and 2 are owned, colour 2 stands in place 1. The loop stops at the shorter of the
  // two lists.
  for (int c = 0; c < static_cast<int>(owned.size()) && c < poolSize; ++c) {
    if (!owned[static_cast<size_t>(c)]) continue;
    std::unique_ptr<ProfileColorSelectingCell> cell = pm->colorCellPool_->GetObject();
    if (!cell) break;
    cell->AttachTo(*grid);
    // Place 7 is column 2 of row 1, so its x is 30 + 360 + 90 = 480 and its y is one and a half
    // row heights.
    const int n = static_cast<int>(brushColorSelectingCellObjList.size());
    // Five a row, 180 units apart, rows of 165.
    cell->node().At({0, 0}, {30 + 180.0f * static_cast<float>(n % 5) + 90, kPaletteRowHeight * static_cast<float>(n / 5) + kPaletteRowHeight * 0.5f},
                    {ProfileColorSelectingCell::kSize, ProfileColorSelectingCell::kSize});
    cell->SetupCell(static_cast<ColorType>(type), c);
    cell->SetCellSelectStatus(c == current);
    brushColorSelectingCellObjList.push_back(std::move(cell));
  }
  const int n = static_cast<int>(brushColorSelectingCellObjList.size());
  Node* rt = pm->colorSelectingCanvasContentParentRt ? pm->colorSelectingCanvasContentParentRt : grid;
  // Rounds up to whole rows of five: 10 cells take 2 rows and 11 take 3. An empty palette has no
  // height.
  rt->rect.sizeDelta.y = static_cast<float>((n + 4) / 5) * kPaletteRowHeight;
}

// Paints the selected region with the clicked colour, saves it and refreshes the views. The cell
// argument isn't needed, as class and index say everything. The first colour ever chosen also sets
// a lasting flag, so the hint and the onboarding check come once.
void ProfileManager::SelectColor(ProfileColorSelectingCell*, ColorType cType, int cIndex) {
  ProfileManager* pm = instance_;
  if (!pm) return;
  if (!SaveManager::HasColoredProfile()) {
    SaveManager::HasColoredProfile(true);
    SystemHintManager::PopSystemHint(TextManager::localizeText("Looks great! Complete more levels to earn images and colors"));
    if (instance_) instance_->game_.CheckIfNeedToShowGoToLevel2Onboarding();
  }
  Show(pm->profileColoringOnboardingCanvasObj, false);
  ProfilePictureColorSetting setting = SaveManager::GetProfilePictureColorSettingByIndex(currentProfilePictureIndex);
  // A colour belongs to one size class, so a click from a palette of another class than the
  // current brush is ignored.
  if (static_cast<int>(currentSelectedBrushItem.brushType) != static_cast<int>(cType)) return;
  std::vector<int>& row = SettingOf(setting, static_cast<int>(cType));
  const int k = currentSelectedBrushItem.brushTypeIndex;
  if (k < 0 || k >= static_cast<int>(row.size())) {
    Log("[ProfileManager][SelectColor] The picture has no such region; nothing saved");
    return;
  }
  // Changes a local copy. It has to be saved before the refresh below, which reads the settings
  // again.
  row[static_cast<size_t>(k)] = cIndex;
  SaveManager::SetProfilePictureColorSettingByIndex(currentProfilePictureIndex, setting);
  // The rings are switched on the existing cells. A rebuild would send cells back to the pool
  // while the click handler of one of them is still running.
  for (const auto& cell : brushColorSelectingCellObjList)
    if (cell) cell->SetCellSelectStatus(cell->colorIndex == cIndex);
  UpdateCurrentProfileColorSetting();
  UpdateBrushChoosingItems(false);
}

// Called on every click that changes the brush, but it moves the hint on only while the colouring
// onboarding is visible.
void ProfileManager::ChangeOnboardingFromBrushToColorSelecting() {
  if (instance_ && IsShown(instance_->profileColoringOnboardingCanvasObj))
    Trigger(instance_->profileColoringOnboardingCanvasAnimatorController, "ChangeToChooseColor");
}

void ProfileManager::onOpenProfileColoringPanel() {
  OpenPanel(profileColoringPanelObj);
  Show(profileSelectingOnboardingCanvasObj, false);
  // The flag is set by SelectColor, so a player who closes the panel without choosing a colour
  // sees the onboarding again next time.
  const bool first = !SaveManager::HasColoredProfile();
  Show(profileColoringOnboardingCanvasObj, first);
  if (first) Trigger(profileColoringOnboardingCanvasAnimatorController, "ChooseBrush");
  UpdateProfilePicture();
  // Each opening starts at the first region; the picture is updated before it so that the regions
  // counted are those of the saved one.
  UpdateBrushChoosingItems(true);
  CrashReporter::Breadcrumb("[ProfileManager] onOpenProfileColoringPanel");
}

void ProfileManager::onCloseProfileColoringPanel() {
  Show(profileColoringPanelObj, false);
  if (instance_) instance_->game_.CheckIfNeedToShowGoToLevel2Onboarding();
  CrashReporter::Breadcrumb("[ProfileManager] onCloseProfileColoringPanel");
}

}  // namespace quorvel
