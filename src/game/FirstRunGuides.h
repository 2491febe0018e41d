#pragma once
// The first-run guides of the main view: towards level 1 for a new player, towards
// the profile picture until one is chosen, towards level 2 once a picture is painted;
// and the level map stays still until three levels are passed. Each check reads the
// saved flags afresh, so it can run at any moment.
#include <vector>

#include "game/MainViewWidgets.h"
#include "platform/base/Json.h"

namespace quorvel {

class Node;

struct FirstRunGuideWidgets {
  Node* mainViewOnboardingCanvasObj = nullptr;
  Node* mainViewGoToProfileOnboardingCanvasObj = nullptr;
  std::vector<Node*> goToLevel2OnboardingObjs;
};

class FirstRunGuides {
 public:
  static constexpr int kPassedLevelsToScroll = 3;

  explicit FirstRunGuides(LevelMapWidgets& map) : map_(map) {}

  FirstRunGuideWidgets widgets;

  void CheckIfNeedToShowMainViewOnboarding();
  void CheckIfNeedToShowGoToProfileOnboarding();
  void CheckIfNeedToShowGoToLevel2Onboarding();

  Json Dump() const;

 private:
  LevelMapWidgets& map_;
};

}  // namespace quorvel
