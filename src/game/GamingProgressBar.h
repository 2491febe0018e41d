#pragma once
// The score bar in the game view's top bar: fills toward the level's third star and
// lights each star marker once its threshold is reached.
#include <array>

#include "platform/base/Geometry.h"

namespace quorvel {

class LevelAttempt;
class Node;
class Slider;
class Text;

class GamingProgressBar {
 public:
  // A marker not reached yet, and one that finishing now would still earn.
  static constexpr Color kUnreachedStarColor = palette::locked;
  static constexpr Color kReachableStarColor = palette::primary;
  // Centres of neighbouring markers stay at least this far apart.
  static constexpr float kMinMarkerDistance = 64;

  // starObjects: the markers for stars 1 to 3, children of the bar anchored at its
  // centre; starGotObjects: each marker's reached look.
  // The level whose thresholds it shows is the attempt's.
  GamingProgressBar(Node& bar, Slider& slider, const std::array<Node*, 3>& starObjects,
                    const std::array<Node*, 3>& starGotObjects, const LevelAttempt& attempt);
  ~GamingProgressBar();
  GamingProgressBar(const GamingProgressBar&) = delete;
  GamingProgressBar& operator=(const GamingProgressBar&) = delete;

  static GamingProgressBar* instance() { return instance_; }

  static void InitBar();
  static void ResetBar();
  static void prepareStars();
  static void UpdateDisplay(int score);
  void updateStars(int score);
  // Where the bar names the first star's score (the level's pass mark).
  void star1TargetText(Text* text) { star1TargetText_ = text; }
  // The lighter stretch of the bar up to what finishing now would score.
  void projectionFill(Node* fill) { projectionFill_ = fill; }
  // Finishing now would score projectedScore: the lighter stretch reaches it and each
  // star marker it reaches turns to the reachable colour.
  static void UpdateProjection(int projectedScore);

  float panelWidth() const { return panelWidth_; }
  Slider& slider() const { return slider_; }
  const std::array<Node*, 3>& starObjects() const { return starObjects_; }
  const std::array<Node*, 3>& starGotObjects() const { return starGotObjects_; }

 private:
  const LevelAttempt& attempt_;
  void prepareStarsNow();
  void UpdateDisplayNow(int score);
  void UpdateProjectionNow(int projectedScore);

  static GamingProgressBar* instance_;

  Node& bar_;
  Slider& slider_;
  std::array<Node*, 3> starObjects_;
  std::array<Node*, 3> starGotObjects_;
  float panelWidth_ = 1;
  Text* star1TargetText_ = nullptr;
  Node* projectionFill_ = nullptr;
};

}  // namespace quorvel
