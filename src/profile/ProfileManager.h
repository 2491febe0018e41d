#pragma once
// The profile pictures: the picture templates, the three shown copies of the
// selected picture (main view, selection panel, colouring panel), the selection
// panel's cells, unlocking, the reward panel's and the main shop pack's pictures,
// and the colouring panel (region buttons, palette, painting). The scene builds the
// panels' widgets and fills the handle fields; everything else is made here.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "boardview/SimpleObjectPool.h"
#include "data/ColorType.h"
#include "data/ProfilePictureColorSetting.h"
#include "platform/Behaviour.h"
#include "platform/base/Geometry.h"
#include "platform/base/Json.h"
#include "profile/BrushButtonControl.h"
#include "profile/BrushItem.h"
#include "profile/ProfileColorSelectingCell.h"
#include "profile/ProfilePicture.h"
#include "profile/ProfilePictureArt.h"
#include "profile/ProfileSelectingCell.h"
#include "services/ServicePorts.h"

namespace quorvel {

class Node;
class Animator;

// What the profile pictures need of the game around them: its first-run guides.
class ProfileGame {
 public:
  virtual ~ProfileGame() = default;
  virtual void CheckIfNeedToShowGoToProfileOnboarding() = 0;
  virtual void CheckIfNeedToShowMainViewOnboarding() = 0;
  virtual void CheckIfNeedToShowGoToLevel2Onboarding() = 0;
};

class ProfileManager : public Behaviour {
 public:
  using EventParams = quorvel::EventParams;
  static constexpr float kCellRowHeight = 256;
  static constexpr float kPaletteRowHeight = 165;

  // Loads the picture templates (resources/pictures/<p>.json, checked against
  // their default colour rows).
  ProfileManager(ProfileGame& game, Analytics& analytics);
  ~ProfileManager() override;
  static ProfileManager* instance() { return instance_; }

  // ---- Handles, filled by the scene (any may stay null) ----
  Node* profilePictureSelectingPanelObj = nullptr;
  Node* profileSelectingOnboardingCanvasObj = nullptr;
  Animator* profileSelectingOnboardingCanvasAnimatorController = nullptr;
  Node* profilePictureCanvasTransformOfMainView = nullptr;
  Node* profilePictureCanvasTransformOfProfilePictureSelectingPanel = nullptr;
  Node* profilePictureCanvasTransformOfProfileColoringPanel = nullptr;
  Node* profilePictureCanvasTransformOfRewardsPanel = nullptr;
  Node* profileSelectingCanvasContentParentTransform = nullptr;
  std::vector<Node*> mainShopProfilePictureParentTransforms;
  Node* profileColoringPanelObj = nullptr;
  Node* profileColoringOnboardingCanvasObj = nullptr;
  Animator* profileColoringOnboardingCanvasAnimatorController = nullptr;
  Node* colorSelectingCanvasContentParentTransform = nullptr;
  Node* colorSelectingCanvasContentParentRt = nullptr;
  // Region buttons; button i of an array paints region i of that class.
  std::vector<std::unique_ptr<BrushButtonControl>> brushChoosingItem_S;
  std::vector<std::unique_ptr<BrushButtonControl>> brushChoosingItem_M;
  std::vector<std::unique_ptr<BrushButtonControl>> brushChoosingItem_L;
  // Palette cells wait under this node (hidden); set it before the first rebuild.
  void SetColorCellPoolNode(Node& poolNode);

  // ---- Class-wide state ----
  static inline int currentProfilePictureIndex = -1;
  static inline std::unique_ptr<ProfilePicture> currentProfilePictureObjOfMainView;
  static inline std::unique_ptr<ProfilePicture> currentProfilePictureObjOfProfilePictureSelectingPanel;
  static inline std::unique_ptr<ProfilePicture> currentProfilePictureObjOfProfileColoringPanel;
  static inline std::unique_ptr<ProfilePicture> currentProfilePictureObjOfRewardsPanel;
  static inline std::vector<std::unique_ptr<ProfileSelectingCell>> profileSelectingCellList;
  static inline BrushItem currentSelectedBrushItem{BrushType::L, 0};
  static inline std::vector<std::unique_ptr<ProfileColorSelectingCell>> brushColorSelectingCellObjList;
  int profilePictureOriginalIndex = -1;

  // ---- Pictures and colours ----
  static void SetColorSettingToProfileObj(ProfilePicture* gObj, const ProfilePictureColorSetting& pColorSetting);
  static void UpdateCurrentProfileColorSetting();
  static void UpdateProfilePicture();
  // Colour cIndex of a class's palette, nullopt outside it.
  static std::optional<Color> PaletteColor(int colorType, int cIndex);
  // A new copy of picture pIndex (its template colours, not placed), or null.
  std::unique_ptr<ProfilePicture> CreateProfilePicture(int pIndex) const;
  const std::vector<ProfilePictureArt>& profilePictureTemplates() const { return templates_; }

  // ---- Selection panel ----
  static void SetupProfileSelectingView();
  static void addProfileSelectingCellToListByProfileIndex(int pIndex);
  static void UpdateProfileSelectingPanelHeight();
  static void UpdateProfileSelectingStatus();
  static void SelectProfile(int pIndex);
  static void UnlockProfileByIndex(int pIndex);
  void onOpenProfilePictureSelectingPanel();
  void onCloseProfilePictureSelectingPanel();
  void AndroidOnBack();
  // Either panel shows (the Back key is then this controller's).
  bool IsAnyPanelOpen() const;

  // ---- Reward panel and main shop pack ----
  static void SetupRewardsPanelProfilePicture(int pIndex);
  static void DestroyRewardsPanelProfilePicture();
  static void AddProfileToMainShopProfilePackage(const std::vector<int>& pIndex);
  static void DestroyMainShopProfilePackageProfiles();

  // ---- Colouring panel ----
  static void UpdateBrushChoosingItems(bool selectDefaultBrushChoosingItem);
  static void SelectBrushChoosingItem(BrushType brushType, int brushTypeIndex);
  static void UpdateBrushColorSelectingPanel();
  static void SelectColor(ProfileColorSelectingCell* p, ColorType cType, int cIndex);
  static void ChangeOnboardingFromBrushToColorSelecting();
  void onOpenProfileColoringPanel();
  void onCloseProfileColoringPanel();

  void Start() override;
  void Update() override;

  // The "profile" section of the state dump.
  static Json DumpState();

 private:
  static void LogEvent(const std::string& name, const EventParams& params);
  static void ColorClass(ProfilePicture& pic, int colorType, const std::vector<int>& setting);
  static std::vector<std::unique_ptr<BrushButtonControl>>& BrushButtons(int colorType);
  void replaceShownCopies(int pIndex);
  // Cells scrolled out of the grid's view are hidden, so they cost nothing to draw.
  void hideCellsOutOfView();

  static inline ProfileManager* instance_ = nullptr;
  ProfileGame& game_;
  Analytics& analytics_;
  std::vector<ProfilePictureArt> templates_;
  std::unique_ptr<SimpleObjectPool<ProfileColorSelectingCell>> colorCellPool_;
  int madeColorCells_ = 0;
};

}  // namespace quorvel
