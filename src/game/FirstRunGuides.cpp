/*
 * Turns the guide nodes on or off from the saved progress and remembers nothing between checks
 * beyond the widgets it was given. The main view's check also decides whether the level map may
 * scroll, and Dump reports the result as JSON. Missing nodes are skipped.
 */
#include "game/FirstRunGuides.h"

#include "platform/Node.h"
#include "platform/ScrollRect.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

void Show(Node* n, bool show) {
  if (n) n->SetActive(show);
}

// Looks at the node's own flag, so a guide under a hidden parent still counts as shown.
bool Shown(const Node* n) { return n && n->activeSelf(); }

}  // namespace

void FirstRunGuides::CheckIfNeedToShowMainViewOnboarding() {
  const int passed = SaveManager::PassedLevelCount();
  if (passed <= 0) {
    Show(widgets.mainViewOnboardingCanvasObj, true);
    Show(widgets.mainViewGoToProfileOnboardingCanvasObj, false);
  } else {
    Show(widgets.mainViewOnboardingCanvasObj, false);
    Show(widgets.mainViewGoToProfileOnboardingCanvasObj, !SaveManager::HasSelectedProfile());
  }
  // With two levels passed the map is still blocked; the third frees it.
  if (map_.mainViewLevelSelectingScrollRect) map_.mainViewLevelSelectingScrollRect->blockScroll = passed < kPassedLevelsToScroll;
}

void FirstRunGuides::CheckIfNeedToShowGoToProfileOnboarding() {
  Show(widgets.mainViewGoToProfileOnboardingCanvasObj,
       SaveManager::PassedLevelCount() > 0 && !SaveManager::HasSelectedProfile());
}

void FirstRunGuides::CheckIfNeedToShowGoToLevel2Onboarding() {
  // Hidden first, so the guide also goes away once level 2 has been played.
  for (Node* n : widgets.goToLevel2OnboardingObjs) Show(n, false);
  if (SaveManager::HasColoredProfile() && !SaveManager::HasPlayedBasicModeLevel2()) {
    for (Node* n : widgets.goToLevel2OnboardingObjs) Show(n, true);
  }
}

Json FirstRunGuides::Dump() const {
  Json j = Json::object();
  j["mainView"] = Shown(widgets.mainViewOnboardingCanvasObj);
  j["goToProfile"] = Shown(widgets.mainViewGoToProfileOnboardingCanvasObj);
  // An empty list has to start as false, or the loop below would report a guide that has no nodes
  // as shown.
  bool level2 = !widgets.goToLevel2OnboardingObjs.empty();
  for (const Node* n : widgets.goToLevel2OnboardingObjs) level2 = level2 && Shown(n);
  j["goToLevel2"] = level2;
  const ScrollRect* map = map_.mainViewLevelSelectingScrollRect;
  j["mapBlockScroll"] = map && map->blockScroll;
  return j;
}

}  // namespace quorvel
