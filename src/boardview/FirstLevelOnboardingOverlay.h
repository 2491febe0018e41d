#pragma once
// The level-1 guide: the screen dimmed except for a window over the first line to
// clear, and a pointing hand that drags along that line. Only the dimmed part takes
// clicks, so the controls under it get none while the window lets them through.
// Where it sits among its siblings is the scene's choice.
#include "platform/base/Geometry.h"
#include "platform/Task.h"

namespace quorvel {

class Engine;

class Node;

class FirstLevelOnboardingOverlay {
 public:
  static constexpr float kFrameThickness = 10;
  static constexpr Vec2 kHandSize{150, 190};
  static constexpr Vec2 kFingertip{0.39f, 0.0f};  // the hand's tip, as a share of its box

  // Adds the hidden overlay ("FirstLevelOnboarding") to parent; both must outlive it.
  FirstLevelOnboardingOverlay(Node& parent, const Engine& engine);
  ~FirstLevelOnboardingOverlay();
  FirstLevelOnboardingOverlay(const FirstLevelOnboardingOverlay&) = delete;
  FirstLevelOnboardingOverlay& operator=(const FirstLevelOnboardingOverlay&) = delete;

  // window: the window's rectangle; the hand drags from `from` to `to`. Layout units
  // of the screen.
  void Show(const Rect& window, Vec2 from, Vec2 to);
  void Hide();
  bool shown() const;

  Node& firstLevelOnboardingCanvasObj() const { return *root_; }
  Node& firstLevelOnboardingFirstLineHoleCanvasRt() const { return *hole_; }
  Node& firstLevelOnboardingFirstLinePointingCanvasRt() const { return *pointing_; }
  Node& hand() const { return *hand_; }

 private:
  void BuildDim();
  void BuildFrame();
  void BuildHand();
  // Window and dim panels, in the overlay's own units.
  void PlaceWindow(const Rect& local);
  Task PointAlongLine(Vec2 from, Vec2 to);
  void PlaceHand(Vec2 tip, float pressed);

  Node& parent_;
  const Engine& engine_;
  Node* root_ = nullptr;
  Node* dimTop_ = nullptr;
  Node* dimBottom_ = nullptr;
  Node* dimLeft_ = nullptr;
  Node* dimRight_ = nullptr;
  Node* hole_ = nullptr;
  Node* pointing_ = nullptr;
  Node* hand_ = nullptr;
  Node* pressRing_ = nullptr;
  TaskHandle pointingTask_;
};

}  // namespace quorvel
