/*
 * Dims the screen with four panels around a rectangular window, frames that window and loops a
 * hand that drags along a line inside it. The constructor builds the whole node tree once and
 * leaves it inactive; Show places the window and starts the looping task, and Hide deactivates the
 * root. PlaceWindow works in the root's own units and sets the panels and the window node from one
 * rectangle, so dimming, frame and hand stay aligned. The drag's end points are measured from the
 * window's snapped corner, which is why Show places the window before it starts the hand.
 */
#include "boardview/FirstLevelOnboardingOverlay.h"

#include <string>

#include <cmath>

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Tween.h"

namespace quorvel {
namespace {

// One part of the hand: its box as shares of the hand's box, corner radius (units),
// rotation and colour. Drawn back to front, each with its own outline.
struct HandPart {
  const char* name;
  float x0, y0, x1, y1;
  float radius;
  float rotation;
  bool cuff;
};
constexpr HandPart kHandParts[] = {
    {"Palm", 0.16f, 0.40f, 0.88f, 0.88f, 24, 0, false},
    {"RingFinger", 0.66f, 0.42f, 0.88f, 0.62f, 14, 0, false},
    {"MiddleFinger", 0.48f, 0.36f, 0.70f, 0.58f, 14, 0, false},
    {"IndexFinger", 0.28f, 0.00f, 0.50f, 0.62f, 16, 0, false},
    {"Thumb", 0.03f, 0.50f, 0.37f, 0.67f, 14, -38, false},
    {"Cuff", 0.20f, 0.86f, 0.84f, 1.00f, 6, 0, true},
};
constexpr float kOutline = 6;
constexpr Color kHandFill = palette::panel;
constexpr Color kHandLine = palette::text;

// Edges on whole pixels: dim panels that meet between two pixels would overlap there
// and draw a dark seam.
Rect SnapToPixels(const Rect& r, float k) {
  // A scale of zero or NaN also fails this test, which keeps the divisions below valid; the
  // rectangle then stays unsnapped.
  if (!(k > 0)) return r;
  const float x0 = std::round(r.x * k) / k, y0 = std::round(r.y * k) / k;
  // The far edges are rounded, not the size, so rectangles sharing an edge round it alike. With k
  // = 1.5, x = 10 and w = 11, the right edge goes from 31.5 to 32 pixels and the width becomes
  // 11.33.
  const float x1 = std::round((r.x + r.w) * k) / k, y1 = std::round((r.y + r.h) * k) / k;
  return {x0, y0, x1 - x0, y1 - y0};
}

Node& Band(Node& parent, const char* name) {
  Node& n = parent.AddChild(name);
  // With this pivot a panel's position is its top-left corner, which PlaceWindow's arithmetic
  // relies on.
  n.rect.pivot = {0, 0};
  return n;
}

}  // namespace

FirstLevelOnboardingOverlay::FirstLevelOnboardingOverlay(Node& parent, const Engine& engine)
    : parent_(parent), engine_(engine) {
  root_ = &parent_.AddChild("FirstLevelOnboarding");
  root_->Stretch();
  BuildDim();
  hole_ = &root_->AddChild("Hole");
  BuildFrame();
  pointing_ = &root_->AddChild("Pointing");
  BuildHand();
  // PlaceWindow moves hole_ and pointing_ too, so both must exist by now. For this empty window
  // the bottom panel covers the whole parent and the other three have no area.
  PlaceWindow({0, 0, 0, 0});
  root_->SetActive(false);
}

FirstLevelOnboardingOverlay::~FirstLevelOnboardingOverlay() { parent_.DestroyChild(root_); }

void FirstLevelOnboardingOverlay::BuildDim() {
  for (Node** panel : {&dimTop_, &dimBottom_, &dimLeft_, &dimRight_}) {
    const char* name = panel == &dimTop_      ? "DimTop"
                       : panel == &dimBottom_ ? "DimBottom"
                       : panel == &dimLeft_   ? "DimLeft"
                                              : "DimRight";
    *panel = &Band(*root_, name);
    (*panel)->AddImage(palette::dim);
    (*panel)->blocksRaycasts = true;
  }
}

void FirstLevelOnboardingOverlay::BuildFrame() {
  // A bright frame just outside the window, so the cells inside stay uncovered.
  const float t = kFrameThickness;
  struct Side {
    const char* name;
    Vec2 anchorMin, anchorMax, position, size;
  };
  // Anchored to the window's edges, the sides follow its size without being placed again. Top and
  // bottom also cover the corners: with t = 10 and a window 300 wide, they start at -10 and are
  // 320 wide.
  const Side sides[] = {
      {"FrameTop", {0, 0}, {1, 0}, {-t, -t}, {2 * t, t}},
      {"FrameBottom", {0, 1}, {1, 1}, {-t, 0}, {2 * t, t}},
      {"FrameLeft", {0, 0}, {0, 1}, {-t, 0}, {t, 0}},
      {"FrameRight", {1, 0}, {1, 1}, {0, 0}, {t, 0}},
  };
  for (const Side& s : sides) {
    Node& n = hole_->AddChild(s.name);
    n.rect.anchorMin = s.anchorMin;
    n.rect.anchorMax = s.anchorMax;
    n.rect.pivot = {0, 0};
    n.rect.anchoredPosition = s.position;
    n.rect.sizeDelta = s.size;
    n.AddImage(palette::primary).RoundedRect(t * 0.5f);
  }
}

void FirstLevelOnboardingOverlay::BuildHand() {
  pressRing_ = &pointing_->AddChild("PressRing");
  pressRing_->AddImage(palette::panel).Ring(0.22f);
  pressRing_->SetActive(false);
  hand_ = &pointing_->AddChild("Hand");
  for (const HandPart& p : kHandParts) {
    // Outline first, then fill, part by part: a later finger's outline covers the fills before it,
    // which keeps the fingers apart to the eye.
    for (int layer = 0; layer < 2; ++layer) {
      const bool outline = layer == 0;
      Node& n = hand_->AddChild(std::string(p.name) + (outline ? "Outline" : ""));
      n.rect.anchorMin = {p.x0, p.y0};
      n.rect.anchorMax = {p.x1, p.y1};
      n.rect.pivot = {0.5f, 0.5f};
      n.rect.anchoredPosition = {0, 0};
      n.rect.sizeDelta = outline ? Vec2{2 * kOutline, 2 * kOutline} : Vec2{0, 0};
      Image& image = n.AddImage(outline ? kHandLine : (p.cuff ? palette::primary : kHandFill));
      image.RoundedRect(p.radius + (outline ? kOutline : 0));
      image.rotation = p.rotation;
    }
  }
  hand_->rect.anchorMin = hand_->rect.anchorMax = {0, 0};
  // The pivot sits on the fingertip, so the hand's position is the point it touches.
  hand_->rect.pivot = kFingertip;
  hand_->rect.sizeDelta = kHandSize;
}

void FirstLevelOnboardingOverlay::PlaceWindow(const Rect& w) {
  const float right = w.x + w.w;
  const float bottom = w.y + w.h;
  // Above and below span the whole width; left and right fill the window's rows.
  dimTop_->rect.anchorMin = {0, 0};
  dimTop_->rect.anchorMax = {1, 0};
  dimTop_->rect.anchoredPosition = {0, 0};
  dimTop_->rect.sizeDelta = {0, w.y};
  dimBottom_->rect.anchorMin = {0, 0};
  dimBottom_->rect.anchorMax = {1, 1};
  dimBottom_->rect.anchoredPosition = {0, bottom};
  // Moved down by bottom and shortened by the same amount, the panel ends at the parent's lower
  // edge: 1920 high with bottom = 700 leaves 1220. The right panel does the same with its width.
  dimBottom_->rect.sizeDelta = {0, -bottom};
  dimLeft_->rect.anchorMin = dimLeft_->rect.anchorMax = {0, 0};
  dimLeft_->rect.anchoredPosition = {0, w.y};
  dimLeft_->rect.sizeDelta = {w.x, w.h};
  dimRight_->rect.anchorMin = {0, 0};
  dimRight_->rect.anchorMax = {1, 0};
  dimRight_->rect.anchoredPosition = {right, w.y};
  dimRight_->rect.sizeDelta = {-right, w.h};
  for (Node* n : {hole_, pointing_}) n->At({0, 0}, {w.x, w.y}, {w.w, w.h}, {0, 0});
}

void FirstLevelOnboardingOverlay::Show(const Rect& window, Vec2 from, Vec2 to) {
  const Rect origin = root_->WorldRect();
  const Rect local =
      SnapToPixels({window.x - origin.x, window.y - origin.y, window.w, window.h}, engine_.pixelsPerUnit());
  PlaceWindow(local);
  root_->SetActive(true);
  // Uses the snapped corner, since that is where the pointing node now stands; the hand then hits
  // the requested points despite the rounding.
  const Vec2 base{origin.x + local.x, origin.y + local.y};
  RestartTask(*root_, pointingTask_, PointAlongLine(from - base, to - base));
}

void FirstLevelOnboardingOverlay::Hide() { root_->SetActive(false); }

bool FirstLevelOnboardingOverlay::shown() const { return root_->activeInHierarchy(); }

// At pressed = 0 the tip is 10 units below its target and the ring is invisible; at 1 it is on the
// target and the ring has alpha 0.85.
void FirstLevelOnboardingOverlay::PlaceHand(Vec2 tip, float pressed) {
  // A pressing hand sits a little lower and tighter on the board.
  hand_->rect.anchoredPosition = {tip.x, tip.y + 10 * (1 - pressed)};
  pressRing_->At({0, 0}, tip, {84, 84});
  pressRing_->alpha = 0.85f * pressed;
}

Task FirstLevelOnboardingOverlay::PointAlongLine(Vec2 from, Vec2 to) {
  // Runs until the overlay hides (its node owns the task).
  for (;;) {
    pressRing_->SetActive(true);
    // Back to the start before fading in, or the hand would reappear where the last pass ended.
    // One pass takes 2.61 seconds.
    PlaceHand(from, 0);
    co_await Tween(0.25f, [this](float t) { hand_->alpha = t; });
    co_await Tween(0.18f, [this, from](float t) { PlaceHand(from, t); }, Ease::OutQuad);
    co_await Tween(1.1f, [this, from, to](float t) { PlaceHand(from + (to - from) * t, 1); }, Ease::InOutQuad);
    co_await WaitForSeconds{0.3f};
    co_await Tween(0.18f, [this, to](float t) { PlaceHand(to, 1 - t); });
    co_await Tween(0.25f, [this](float t) { hand_->alpha = 1 - t; });
    co_await WaitForSeconds{0.35f};
  }
}

}  // namespace quorvel
