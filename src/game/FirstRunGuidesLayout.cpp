#include "game/FirstRunGuidesLayout.h"

#include "game/Icons.h"
#include "game/MainViewLayout.h"
#include "game/ServiceCalls.h"
#include "game/TextContrast.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"

namespace quorvel {
namespace {

std::string L(const std::string& phrase) { return ServiceCalls::Localize(phrase); }

constexpr Color kBubble = palette::secondary;

}  // namespace

FirstRunGuideWidgets FirstRunGuidesLayout::Build(Node& mainView) {
  FirstRunGuideWidgets w;
  if (Node* content = mainView.Find("LevelMap/Viewport/Content")) {
    w.mainViewOnboardingCanvasObj = LevelGuide(*content, "MainViewOnboarding", 1, L("Tap here to play your first level!"));
    if (Node* level2 = LevelGuide(*content, "GoToLevel2Onboarding", 2, L("Nice picture! Now try level 2.")))
      w.goToLevel2OnboardingObjs.push_back(level2);
  }
  if (const Node* profile = mainView.Find("TopBar/ProfileButton")) {
    const Rect r = profile->WorldRect();
    const Vec2 tip{r.x + r.w * 0.5f, r.y + r.h + 6};
    // The line sits right of the first row's open levels, which stay clear.
    w.mainViewGoToProfileOnboardingCanvasObj =
        &CoachMark(mainView, "GoToProfileOnboarding", tip, {700, tip.y + 62}, {520, 140},
                   L("Tap your picture to choose and paint it!"));
  }
  return w;
}

Node* FirstRunGuidesLayout::LevelGuide(Node& content, const std::string& name, int level, const std::string& text) {
  const Node* button = content.Find("Level" + std::to_string(level));
  if (!button) return nullptr;
  // Content coordinates: the button's centre and size as the map placed it.
  const Vec2 centre = button->rect.anchoredPosition;
  const Vec2 tip{centre.x, centre.y + MainViewLayout::kButtonSize * 0.5f + 4};
  // The line goes right of the hand, or left of it for a tile at the map's right.
  const bool left = centre.x > 1080 * 0.6f;
  const Vec2 bubbleAt{tip.x + (left ? -330.0f : 330.0f), tip.y + 90};
  return &CoachMark(content, name, tip, bubbleAt, {500, 140}, text);
}

Node& FirstRunGuidesLayout::CoachMark(Node& parent, const std::string& name, Vec2 tip, Vec2 bubbleAt, Vec2 bubbleSize,
                                      const std::string& text) {
  Node& guide = parent.AddChild(name);
  guide.Stretch();
  Node& bubble = guide.AddChild("Bubble");
  bubble.At({0, 0}, bubbleAt, bubbleSize);
  bubble.AddImage(kBubble).RoundedRect(bubbleSize.y * 0.5f);
  Node& line = bubble.AddChild("Text");
  line.Stretch(36, 10, 36, 10);
  line.AddText(text, 40, TextContrast::ReadableOn(kBubble)).Bold().Wrap().AutoSize(24);
  // The hand's fingertip is at the top centre of its box.
  Icons::PointingHand(guide, "Hand", {0, 0}, {tip.x, tip.y + kHandSize * 0.5f}, kHandSize);
  guide.SetActive(false);
  return guide;
}

}  // namespace quorvel
