#pragma once
// Builds the profile picture's widgets: the picture button on the main view's top
// bar, the picture selection panel and the colouring panel with their onboarding
// overlays, and hands their handles to the profile controller.
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/Task.h"

namespace quorvel {

class Node;
class ProfileManager;

class ProfilePanelsLayout {
 public:
  static constexpr float kMainViewPictureSize = 150;
  static constexpr float kColoringPictureSize = 560;

  // Returns the top-level nodes it made under root (the two panels).
  static std::vector<Node*> Build(Node& root, ProfileManager& pm);

 private:
  static void BuildMainViewButton(Node& root, ProfileManager& pm);
  static Node& BuildSelectingPanel(Node& root, ProfileManager& pm);
  static Node& BuildColoringPanel(Node& root, ProfileManager& pm);
  static void BuildBrushButtons(Node& panel, ProfileManager& pm);
  // An overlay with a pointing hand and a speech bubble; its animator moves them
  // between the given steps (trigger name, fingertip, bubble centre, bubble text).
  struct OnboardingStep {
    std::string trigger;
    Vec2 handAt;
    Vec2 bubbleAt;
    std::string text;
  };
  static Node& BuildOnboarding(Node& panel, const std::vector<OnboardingStep>& steps);
  static Task OnboardingStepClip(Node& overlay, OnboardingStep step);
  static Node& Brush(Node& parent, const std::string& name, Vec2 pos, float size);
};

}  // namespace quorvel
