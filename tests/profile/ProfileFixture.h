/*
 * Runs the profile controller against a temporary folder and plain nodes, so tests can drive it
 * and then read back what it shows, saves and reports. SetUp prepares storage and services but
 * starts no controller: a test first saves the state it wants with Unlock and OwnColors, then
 * calls StartManager, which wires the nodes and runs one frame. RestartManager replaces the
 * controller and nodes but keeps the stored data, which separates what was saved from what was
 * only in memory. Calls to the guides and analytics are recorded in members that outlive a
 * restart.
 */
#pragma once
// The profile controller on a headless engine with a fresh data folder and the
// shipped picture files: bare holders, grids and region buttons stand in for the
// panels (the game's panels are tested with the scene).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/GlobalValue.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/base/PersistentFolder.h"
#include "platform/PreferenceStore.h"
#include "platform/base/Resources.h"
#include "profile/ProfileManager.h"
#include "services/AppServices.h"
#include "services/SystemEventManager.h"
#include "state/SaveManager.h"

namespace quorvel::testing {

constexpr float kDt = 1.0f / 60;

// The game's guides as the pictures ask for them: how often each was asked.
struct CountingGuides : ProfileGame {
  // The counts belong to the fixture, so they start at zero in each test and run on across a
  // controller restart.
  int goToProfile = 0, mainView = 0, level2 = 0;
  void CheckIfNeedToShowGoToProfileOnboarding() override { ++goToProfile; }
  void CheckIfNeedToShowMainViewOnboarding() override { ++mainView; }
  void CheckIfNeedToShowGoToLevel2Onboarding() override { ++level2; }
};

// Analytics events as "name" or "name:key=value" (the first parameter).
struct EventLog : Analytics {
  std::vector<std::string> events;
  void LogEvent(const std::string& name, const EventParams& params) override {
    // An event SelectProfile with index 2 is stored as "SelectProfile:index=2". Further parameters
    // are dropped.
    events.push_back(name + (params.empty() ? "" : ":" + params.front().first + "=" + params.front().second));
  }
};

// googletest makes a new fixture object for each test, but the preference store, data folder,
// resource root and the controller's static members are shared by the whole process. SetUp
// therefore points the first three at this test's data, and TearDown has to clean up behind it.
class ProfileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-profile-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so the string must be writable and holds the
    // real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    PreferenceStore::Get().Open(dir_);
    ASSERT_TRUE(PersistentFolder::SetPath(dir_.string()));
    // Remembered before the root is replaced, so that TearDown can put it back.
    previousRoot_ = Resources::Root();
    ASSERT_TRUE(Resources::SetRoot(QUORVEL_DEFAULT_RESOURCES));
    engine.SetScreenSize(1080, 1920);
    services = std::make_unique<AppServices>();
    holder = std::make_unique<SystemEventManager>();
    events.clear();
  }

  void TearDown() override {
    // Taken down in the reverse order of creation: the controller first, then the event manager,
    // then the services.
    DestroyManager();
    holder.reset();
    services.reset();
    PreferenceStore::Get().DeleteAll();
    // TearDown also runs after a failed ASSERT in SetUp, when the old root may not have been
    // recorded yet.
    if (!previousRoot_.empty()) Resources::SetRoot(previousRoot_);
    std::error_code ec;
    // The error_code form reports a failed delete without throwing out of TearDown.
    std::filesystem::remove_all(dir_, ec);
  }

  // The controller with its stand-in panels, and its start-up frame.
  void StartManager() {
    Node& root = engine.root();
    ui = &root.AddChild("Profile");
    ui->Stretch();
    auto box = [this](const std::string& name, Vec2 size) -> Node& {
      Node& n = ui->AddChild(name);
      n.At({0, 0}, {size.x * 0.5f, size.y * 0.5f}, size);
      return n;
    };
    // The controller gets its nodes through plain pointers, so they must all be set before the
    // frame at the end of this method.
    pm = std::make_unique<ProfileManager>(guides, analytics);
    pm->profilePictureCanvasTransformOfMainView = &box("MainHolder", {150, 150});
    selecting = &ui->AddChild("Selecting");
    selecting->Stretch();
    selecting->SetActive(false);
    pm->profilePictureSelectingPanelObj = selecting;
    pm->profilePictureCanvasTransformOfProfilePictureSelectingPanel = &selecting->AddChild("Holder").Size({300, 300});
    pm->profileSelectingCanvasContentParentTransform = &selecting->AddChild("Grid").Size({1000, 300});
    selectingOnboarding = &selecting->AddChild("Onboarding");
    selectingOnboarding->SetActive(false);
    pm->profileSelectingOnboardingCanvasObj = selectingOnboarding;
    pm->profileSelectingOnboardingCanvasAnimatorController = &Steps(*selectingOnboarding, {"ChooseHint", "ChangeToColorHint"});
    coloring = &ui->AddChild("Coloring");
    coloring->Stretch();
    coloring->SetActive(false);
    pm->profileColoringPanelObj = coloring;
    pm->profilePictureCanvasTransformOfProfileColoringPanel = &coloring->AddChild("Holder").Size({560, 560});
    palette = &coloring->AddChild("Palette");
    palette->At({0, 0}, {480, 1400}, {960, 165}, {0.5f, 0});
    // One node plays both parts: the cells hang under it, and its height is what the controller
    // sets to fit the rows.
    pm->colorSelectingCanvasContentParentTransform = palette;
    pm->colorSelectingCanvasContentParentRt = palette;
    Node& pool = coloring->AddChild("Pool");
    // Inactive, so cells parked in it are not shown.
    pool.SetActive(false);
    pm->SetColorCellPoolNode(pool);
    coloringOnboarding = &coloring->AddChild("Onboarding");
    coloringOnboarding->SetActive(false);
    pm->profileColoringOnboardingCanvasObj = coloringOnboarding;
    pm->profileColoringOnboardingCanvasAnimatorController = &Steps(*coloringOnboarding, {"ChooseBrush", "ChangeToChooseColor"});
    Node& brushes = coloring->AddChild("Brushes");
    brushes.At({0, 0}, {0, 900}, {1000, 200}, {0, 0});
    for (int i = 0; i < 3; ++i) {
      // Steps of 140 put the S buttons at x 70, 210 and 350 and the M buttons at 500, 640 and 780,
      // which leaves 930 for the single L button.
      pm->brushChoosingItem_S.push_back(BrushButtonControl::Build(brushes, BrushType::S, i, {70.0f + 140 * i, 100}));
      pm->brushChoosingItem_M.push_back(BrushButtonControl::Build(brushes, BrushType::M, i, {500.0f + 140 * i, 100}));
    }
    pm->brushChoosingItem_L.push_back(BrushButtonControl::Build(brushes, BrushType::L, 0, {930, 100}));
    rewards = &box("Rewards", {200, 200});
    for (int i = 0; i < 3; ++i) pm->mainShopProfilePictureParentTransforms.push_back(&box("Shop" + std::to_string(i), {120, 120}));
    pm->profilePictureCanvasTransformOfRewardsPanel = rewards;
    engine.RunFrame(kDt);
  }

  // What a restart does: the controller and its widgets go, a new one starts.
  void RestartManager() {
    DestroyManager();
    StartManager();
  }

  // The controller goes before the nodes it points to. Calling this with nothing running does no
  // harm, so RestartManager can also be a first start. The other node pointers, such as palette
  // and selecting, are not cleared and must not be used until StartManager sets them again.
  void DestroyManager() {
    pm.reset();
    if (ui) engine.root().DestroyChild(ui);
    ui = nullptr;
  }

  // An animator that only records its triggers.
  static Animator& Steps(Node& overlay, const std::vector<std::string>& triggers) {
    Animator& a = overlay.AddAnimator();
    for (const std::string& t : triggers) a.OnTrigger(t, [](Node&) -> Task { co_return; });
    return a;
  }

  // Adds to the saved unlocks and leaves earlier ones alone. It writes only the saved status: a
  // running controller gets no new cell from it, and no colours become owned.
  static void Unlock(const std::vector<int>& pictures) {
    std::vector<bool> status = SaveManager::ProfileUnlockStatus();
    for (int p : pictures) status[static_cast<size_t>(p)] = true;
    SaveManager::ProfileUnlockStatus(status);
  }
  // Replaces the class's owned colours instead of adding to them: a count of 12 leaves exactly 0
  // to 11 owned. The count must not exceed the size of the palette.
  static void OwnColors(int colorType, int count) {
    const size_t n = colorType == 0 ? GlobalValue::userColorPool_S().size()
                                    : (colorType == 1 ? GlobalValue::userColorPool_M().size() : GlobalValue::userColorPool_L().size());
    std::vector<bool> owned(n, false);
    for (int i = 0; i < count; ++i) owned[static_cast<size_t>(i)] = true;
    if (colorType == 0) SaveManager::UnlockedColor_S(owned);
    if (colorType == 1) SaveManager::UnlockedColor_M(owned);
    if (colorType == 2) SaveManager::UnlockedColor_L(owned);
  }
  static Color Palette(int colorType, int index) { return ProfileManager::PaletteColor(colorType, index).value(); }
  // The colour region k of a class shows in a copy (its first image).
  static Color RegionColor(ProfilePicture& pic, int colorType, size_t k) {
    return pic.ColoringPart(colorType).at(k).at(0)->color;
  }
  static std::vector<int> CellIndices() {
    std::vector<int> out;
    for (const auto& c : ProfileManager::profileSelectingCellList) out.push_back(c->profileIndex);
    return out;
  }
  void WriteColorFile(const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the whole text is in the file
    // when the method returns. Earlier content is replaced.
    std::ofstream(dir_ / "SavedProfilePictureColorSettingData.txt", std::ios::binary) << text;
  }
  std::filesystem::path ColorFile() const { return dir_ / "SavedProfilePictureColorSettingData.txt"; }

  // Declared first and so destroyed last, after any controller or services still left.
  Engine engine;
  std::unique_ptr<AppServices> services;
  std::unique_ptr<SystemEventManager> holder;
  std::unique_ptr<ProfileManager> pm;
  Node* ui = nullptr;
  Node* selecting = nullptr;
  Node* selectingOnboarding = nullptr;
  Node* coloring = nullptr;
  Node* coloringOnboarding = nullptr;
  Node* palette = nullptr;
  Node* rewards = nullptr;
  CountingGuides guides;
  EventLog analytics;
  // Another name for the log's own list, so it has to be declared after analytics, and clearing it
  // clears the log.
  std::vector<std::string>& events = analytics.events;
  std::filesystem::path dir_;
  std::filesystem::path previousRoot_;
};

}  // namespace quorvel::testing
