/*
 * Turns a score into a bar fill and the state of three star markers, measured against the star
 * thresholds of the current attempt. The static entry points forward to the one registered bar and
 * do nothing while there is none. Thresholds are looked up again on each call, so fill and colours
 * follow a change of level by themselves, but the markers move only when prepareStars or InitBar
 * runs.
 */
#include "game/GamingProgressBar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/GlobalValue.h"
#include "game/LevelAttempt.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace quorvel {
namespace {

// The thresholds of the attempt: the board of the day brings its own, a level's come
// from the tables; nullopt when the tables have no entry for it.
std::optional<LevelScoreForStars> ThresholdsOf(const LevelAttempt& attempt) {
  if (attempt.ownStarScores) return LevelScoreForStars(*attempt.ownStarScores);
  const std::vector<LevelScoreForStars>& table = GlobalValue::levelScoreForStars();
  const int level = attempt.currentLevel;
  // The sign is tested before the cast, since a negative level would turn into a huge index.
  if (level < 0 || static_cast<size_t>(level) >= table.size()) return std::nullopt;
  return table[static_cast<size_t>(level)];
}

}  // namespace

GamingProgressBar* GamingProgressBar::instance_ = nullptr;

GamingProgressBar::GamingProgressBar(Node& bar, Slider& slider, const std::array<Node*, 3>& starObjects,
                                     const std::array<Node*, 3>& starGotObjects, const LevelAttempt& attempt)
    : attempt_(attempt), bar_(bar), slider_(slider), starObjects_(starObjects), starGotObjects_(starGotObjects) {
  // Registered first, because prepareStars and UpdateDisplay below reach this object only through
  // instance_. A bar built later takes over the registration. The width must also be read before
  // prepareStars, which places the markers with it.
  instance_ = this;
  panelWidth_ = bar_.size().x;
  prepareStars();
  UpdateDisplay(0);
}

GamingProgressBar::~GamingProgressBar() {
  // Clears the registration only if it is still this bar's own, so destroying an old bar after its
  // successor was built leaves the new one working.
  if (instance_ == this) instance_ = nullptr;
}

void GamingProgressBar::InitBar() {
  prepareStars();
  UpdateDisplay(0);
}

void GamingProgressBar::ResetBar() { UpdateDisplay(0); }

void GamingProgressBar::prepareStars() {
  if (instance_) instance_->prepareStarsNow();
}

void GamingProgressBar::UpdateDisplay(int score) {
  if (instance_) instance_->UpdateDisplayNow(score);
}

void GamingProgressBar::prepareStarsNow() {
  const int level = attempt_.currentLevel;
  const std::optional<LevelScoreForStars> stars =
      level >= 1 || attempt_.ownStarScores ? ThresholdsOf(attempt_) : std::nullopt;
  // Without a positive third threshold there is no scale to place markers on, and the divisions
  // below need it to be non-zero.
  if (!stars || stars->star3 <= 0) {
    for (Node* n : starObjects_) n->SetActive(false);
    return;
  }
  const float y = starObjects_[0]->rect.anchoredPosition.y;
  const float w = panelWidth_;
  // A threshold's share of star3 gives its place along the bar; half the width is taken off
  // because the markers are anchored at the bar's centre.
  float x1 = w * static_cast<float>(stars->star1) / static_cast<float>(stars->star3) - w / 2;
  float x2 = w * static_cast<float>(stars->star2) / static_cast<float>(stars->star3) - w / 2;
  // Close thresholds would stack the markers into one: keep each a marker apart,
  // moving the lower ones back along the bar.
  const float x3 = starObjects_[2]->rect.anchoredPosition.x;
  // The third marker stays fixed, and the second must be settled before the first is measured
  // against it. With a width of 600, thresholds 850, 900 and 1000 and the third marker at 300, the
  // places 210 and 240 become 172 and 236.
  x2 = std::min(x2, x3 - kMinMarkerDistance);
  x1 = std::min(x1, x2 - kMinMarkerDistance);
  starObjects_[0]->rect.anchoredPosition = {x1, y};
  starObjects_[1]->rect.anchoredPosition = {x2, y};
  if (star1TargetText_) star1TargetText_->text = std::to_string(stars->star1);
  for (Node* n : starObjects_) n->SetActive(true);
  // This clears the reached looks whatever the score is, so an UpdateDisplay has to follow to
  // light them again.
  for (Node* n : starGotObjects_) n->SetActive(false);
}

void GamingProgressBar::UpdateDisplayNow(int score) {
  const int level = attempt_.currentLevel;
  const std::optional<LevelScoreForStars> stars = ThresholdsOf(attempt_);
  if (level < 0 || !stars) {
    slider_.value(0);
    return;
  }
  // Entry 0 holds no thresholds; an empty bar rather than a division by zero.
  const float fill = stars->star3 > 0 ? static_cast<float>(score) / static_cast<float>(stars->star3) : 0.0f;
  // Scores past the third star keep the bar full: 1500 against a star3 of 1000 gives 1.5, clamped
  // to 1.
  slider_.value(std::clamp(fill, 0.0f, 1.0f));
  updateStars(score);
}

void GamingProgressBar::UpdateProjection(int projectedScore) {
  if (instance_) instance_->UpdateProjectionNow(projectedScore);
}

void GamingProgressBar::UpdateProjectionNow(int projectedScore) {
  const std::optional<LevelScoreForStars> stars = ThresholdsOf(attempt_);
  if (!stars || stars->star3 <= 0) return;
  const float share = std::clamp(static_cast<float>(projectedScore) / static_cast<float>(stars->star3), 0.0f, 1.0f);
  // Touches the layout only when the share has changed. The anchors do the sizing: a share of 0.4
  // spans the left 40 percent of the parent, and the zero size and position add nothing to that.
  if (projectionFill_ && projectionFill_->rect.anchorMax.x != share) {
    projectionFill_->rect.anchorMin = {0, 0};
    projectionFill_->rect.anchorMax = {share, 1};
    projectionFill_->rect.sizeDelta = {0, 0};
    projectionFill_->rect.anchoredPosition = {0, 0};
  }
  const int thresholds[3] = {stars->star1, stars->star2, stars->star3};
  for (size_t k = 0; k < 3; ++k) {
    Image* marker = starObjects_[k]->image();
    const Color look = projectedScore >= thresholds[k] ? kReachableStarColor : kUnreachedStarColor;
    // A marker without an image is passed over, and the colour is written only when it differs.
    if (marker && !(marker->color == look)) marker->color = look;
  }
}

void GamingProgressBar::updateStars(int score) {
  const int level = attempt_.currentLevel;
  const std::optional<LevelScoreForStars> stars = ThresholdsOf(attempt_);
  if (level < 0 || !stars) return;
  const int thresholds[3] = {stars->star1, stars->star2, stars->star3};
  // Reaching a threshold exactly counts, and a score below it turns the reached look off again.
  for (int k = 0; k < 3; ++k) starGotObjects_[static_cast<size_t>(k)]->SetActive(score >= thresholds[k]);
}

}  // namespace quorvel
