/*
 * Builds the picture button on the main view's bar and two modal panels, one to choose a picture
 * and one to paint it, and stores their handles in ProfileManager. Taps go straight back to that
 * controller, which is held by reference and has to outlive the nodes. Each panel also carries a
 * hidden onboarding overlay whose animator starts an OnboardingStepClip for each trigger. The main
 * view has to exist beforehand, as its bar is looked up by path.
 */
#include "game/ProfilePanelsLayout.h"

#include "game/TextContrast.h"

#include <memory>

#include "game/GameWidgets.h"
#include "game/MainViewLayout.h"
#include "game/Icons.h"
#include "game/ServiceCalls.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "profile/ProfileManager.h"

namespace quorvel {
namespace {

using W = GameWidgets;

std::string L(const std::string& phrase) { return ServiceCalls::Localize(phrase); }

// Both panels: a card from y 120 to 1800 of the 1920-unit screen.
constexpr float kCardCentre = 960;
// The top edge follows from the centre and the height: 960 - 1680 / 2 = 120. Change one and the
// others must follow. On the panels, positions written as kCardTop + n lie n units below the
// card's edge.
constexpr float kCardTop = 120;
constexpr Vec2 kCardSize{1040, 1680};

Node& CloseButton(Node& panel, const std::string& op, std::function<void()> onClick) {
  Node& close = panel.AddChild("CloseButton");
  close.At({0.5f, 0}, {440, kCardTop + 30}, {130, 130});
  close.AddImage(palette::warning).Circle();
  W::FillText(close, "Label", "\xC3\x97", 86, TextContrast::ReadableOn(palette::warning), true);
  W::OnClick(close, op, std::move(onClick));
  return close;
}

// A soft cream plate behind a picture.
Node& PicturePlate(Node& parent, const std::string& name, Vec2 pos, float size) {
  // The plate is 36 units larger than asked and the holder is inset by 18 on each side, so the
  // holder comes out at exactly size: 300 gives a plate of 336 and a holder of 300. The holder is
  // returned, not the plate.
  Node& plate = parent.AddChild(name);
  plate.At({0.5f, 0}, pos, {size + 36, size + 36});
  plate.AddImage(palette::background).RoundedRect(size * 0.16f);
  Node& holder = plate.AddChild("Picture");
  holder.Stretch(18, 18, 18, 18);
  return holder;
}

// Scroll content: as wide as its viewport, hanging from its top.
void TopStretch(Node& content, float height) {
  content.rect.anchorMin = {0, 0};
  content.rect.anchorMax = {1, 0};
  content.rect.pivot = {0.5f, 0};
  content.rect.anchoredPosition = {0, 0};
  content.rect.sizeDelta = {0, height};
}

}  // namespace

std::vector<Node*> ProfilePanelsLayout::Build(Node& root, ProfileManager& pm) {
  BuildMainViewButton(root, pm);
  Node& selecting = BuildSelectingPanel(root, pm);
  Node& coloring = BuildColoringPanel(root, pm);
  return {&selecting, &coloring};
}

void ProfilePanelsLayout::BuildMainViewButton(Node& root, ProfileManager& pm) {
  Node* bar = root.Find("MainView/TopBar");
  // Without the bar there is no button, and the controller's main view handle is left as it was;
  // the panels are still built.
  if (!bar) return;
  constexpr float s = kMainViewPictureSize;
  W::Shadow(*bar, "ProfileShadow", {MainViewLayout::kProfileButtonX, 0}, {s + 24, s + 24}, 40, {0, 0.5f});
  Node& button = bar->AddChild("ProfileButton");
  button.At({0, 0.5f}, {MainViewLayout::kProfileButtonX, 0}, {s + 24, s + 24});
  button.AddImage(palette::panel).RoundedRect(40);
  Node& holder = button.AddChild("Picture");
  holder.Stretch(12, 12, 12, 12);
  W::OnClick(button, "[ProfileManager][onOpenProfilePictureSelectingPanel]",
             [&pm] { pm.onOpenProfilePictureSelectingPanel(); });
  pm.profilePictureCanvasTransformOfMainView = &holder;
}

Node& ProfilePanelsLayout::BuildSelectingPanel(Node& root, ProfileManager& pm) {
  Node& p = W::ModalPanel(root, "ProfilePictureSelectingPanel", kCardSize, kCardCentre);
  W::Label(p, "Title", L("Choose your picture"), 68, palette::text, {0, kCardTop + 100}, {760, 100}, true);
  CloseButton(p, "[ProfileManager][onCloseProfilePictureSelectingPanel]", [&pm] { pm.onCloseProfilePictureSelectingPanel(); });

  Node& holder = PicturePlate(p, "CurrentPicture", {-290, kCardTop + 370}, 300);
  // Two lines rather than a shrunken one: longer translations stay readable.
  W::Label(p, "Hint", L("Tap a picture to wear it"), 44, palette::secondary, {200, kCardTop + 290}, {520, 110})
      .text()
      ->Wrap();
  Node& paint = W::PillButton(p, "ColoringButton", L("Paint it"), palette::primary, {200, kCardTop + 430}, {460, 140},
                              "[ProfileManager][onOpenProfileColoringPanel]", [&pm] { pm.onOpenProfileColoringPanel(); });
  // The label is narrowed from the left to make room for the brush; this relies on PillButton
  // naming that child Label.
  paint.Find("Label")->Stretch(110, 0, 0, 0);
  Brush(paint, "Brush", {-140, 0}, 96);

  Node& frame = p.AddChild("GridFrame");
  frame.At({0.5f, 0}, {0, kCardTop + 1080}, {1000, 1040});
  frame.AddImage(palette::background.WithAlpha(0.7f)).RoundedRect(40);
  Node& viewport = frame.AddChild("Grid");
  viewport.Stretch(0, 10, 0, 10);
  Node& content = viewport.AddChild("Content");
  TopStretch(content, 300);
  viewport.AddScrollRect(content);

  Node& overlay = BuildOnboarding(p, {{"ChooseHint", {-120, kCardTop + 720}, {0, kCardTop + 930}, L("Tap a picture to choose it")},
                                      {"ChangeToColorHint", {200, kCardTop + 470}, {200, kCardTop + 290}, L("Now paint your picture!")}});
  pm.profilePictureSelectingPanelObj = &p;
  pm.profilePictureCanvasTransformOfProfilePictureSelectingPanel = &holder;
  pm.profileSelectingCanvasContentParentTransform = &content;
  pm.profileSelectingOnboardingCanvasObj = &overlay;
  pm.profileSelectingOnboardingCanvasAnimatorController = overlay.animator();
  return p;
}

Node& ProfilePanelsLayout::BuildColoringPanel(Node& root, ProfileManager& pm) {
  Node& p = W::ModalPanel(root, "ProfileColoringPanel", kCardSize, kCardCentre);
  W::Label(p, "Title", L("Paint your picture"), 68, palette::text, {0, kCardTop + 100}, {760, 100}, true);
  CloseButton(p, "[ProfileManager][onCloseProfileColoringPanel]", [&pm] { pm.onCloseProfileColoringPanel(); });
  // Down the card, in units below its top edge: the plate is 596 high around 190 + 280 = 470, so
  // it runs from 172 to 768. The brush row starts at 790, the palette frame ends at 1528 and the
  // Done button runs from 1545 to 1675, just inside the 1680-unit card. A larger
  // kColoringPictureSize pushes the plate down into the brushes.
  Node& holder = PicturePlate(p, "CurrentPicture", {0, kCardTop + 190 + kColoringPictureSize * 0.5f}, kColoringPictureSize);
  BuildBrushButtons(p, pm);

  Node& frame = p.AddChild("PaletteFrame");
  frame.At({0.5f, 0}, {0, kCardTop + 1272}, {960, 512});
  frame.AddImage(palette::background.WithAlpha(0.7f)).RoundedRect(40);
  Node& viewport = frame.AddChild("Palette");
  viewport.Stretch(0, 6, 0, 6);
  Node& content = viewport.AddChild("Content");
  TopStretch(content, 165);
  viewport.AddScrollRect(content);
  Node& pool = p.AddChild("PalettePool");
  pool.SetActive(false);
  pm.SetColorCellPoolNode(pool);

  W::PillButton(p, "DoneButton", L("Done"), palette::success, {0, kCardTop + 1610}, {460, 130},
                "[ProfileManager][onCloseProfileColoringPanel]", [&pm] { pm.onCloseProfileColoringPanel(); });

  Node& overlay = BuildOnboarding(p, {{"ChooseBrush", {-422, kCardTop + 990}, {-120, kCardTop + 1200}, L("Choose a part to paint")},
                                      {"ChangeToChooseColor", {-360, kCardTop + 1230}, {-60, kCardTop + 1440}, L("Now pick a colour")}});
  pm.profileColoringPanelObj = &p;
  pm.profilePictureCanvasTransformOfProfileColoringPanel = &holder;
  pm.colorSelectingCanvasContentParentTransform = &content;
  pm.colorSelectingCanvasContentParentRt = &content;
  pm.profileColoringOnboardingCanvasObj = &overlay;
  pm.profileColoringOnboardingCanvasAnimatorController = overlay.animator();
  return p;
}

void ProfilePanelsLayout::BuildBrushButtons(Node& panel, ProfileManager& pm) {
  // Three groups in one row: S (3 buttons), M (3), L (1); 136 units a button. Each
  // group's label hangs on its first button, so a class the picture lacks loses both.
  Node& row = panel.AddChild("Brushes");
  row.At({0.5f, 0}, {0, kCardTop + 790}, {980, 230}, {0.5f, 0});
  struct Group {
    BrushType type;
    int count;
    float left;
    std::string label;
  };
  // A group's first 136-unit slot begins at left, and 68 is half a slot: S centres fall at 68, 204
  // and 340, M at 498, 634 and 770, L at 920. Each count must be at least 1, as the caption is
  // placed from buttons.front().
  const Group groups[] = {{BrushType::S, 3, 0, L("Small")}, {BrushType::M, 3, 430, L("Medium")}, {BrushType::L, 1, 852, L("Large")}};
  for (const Group& g : groups) {
    auto& buttons = g.type == BrushType::S ? pm.brushChoosingItem_S
                                           : (g.type == BrushType::M ? pm.brushChoosingItem_M : pm.brushChoosingItem_L);
    buttons.clear();
    for (int i = 0; i < g.count; ++i)
      buttons.push_back(BrushButtonControl::Build(row, g.type, i, {g.left + 68 + 136.0f * static_cast<float>(i), 140}));
    // A caption above the group, beside the buttons rather than on one.
    const Node& first = *buttons.front()->buttonObj;
    // Turns the first button's pivot position into its top left corner, in the row's own space: a
    // 120-wide button with a centred pivot at 68 would start at 68 - 60 = 8.
    const Vec2 topLeft{first.rect.anchoredPosition.x - first.rect.sizeDelta.x * first.rect.pivot.x,
                       first.rect.anchoredPosition.y - first.rect.sizeDelta.y * first.rect.pivot.y};
    // Picks the letter by the enum's value, so S, M and L have to be 0, 1 and 2 in that order; M
    // then gives LabelM.
    Node& label = row.AddChild(std::string("Label") + "SML"[static_cast<int>(g.type)]);
    label.At({0, 0}, {topLeft.x, topLeft.y - 4}, {240, 44}, {0, 0.5f});
    label.AddText(g.label, 36, palette::secondary).Bold().Align(HAlign::Left).AutoSize(20);
  }
}

Node& ProfilePanelsLayout::BuildOnboarding(Node& panel, const std::vector<OnboardingStep>& steps) {
  Node& overlay = panel.AddChild("Onboarding");
  overlay.Stretch();
  Node& bubble = overlay.AddChild("Bubble");
  bubble.At({0.5f, 0}, {0, 0}, {560, 120});
  bubble.AddImage(palette::secondary).RoundedRect(60);
  Node& text = bubble.AddChild("Text");
  text.Stretch(24, 8, 24, 8);
  text.AddText("", 40, palette::panel).Bold().Wrap().AutoSize(22);
  Icons::PointingHand(overlay, "Hand", {0.5f, 0}, {0, 0}, 150);
  Animator& a = overlay.AddAnimator();
  // The lambda copies the step because the callers pass a temporary list that is gone once this
  // returns, while the clip runs later.
  for (const OnboardingStep& s : steps)
    a.OnTrigger(s.trigger, [s](Node& n) { return OnboardingStepClip(n, s); });
  overlay.SetActive(false);
  return overlay;
}

// Takes the step by value so that the coroutine keeps its own copy across each co_await; the
// overlay is a reference and must stay alive for as long as the clip runs. Once both children are
// found the clip has no end of its own, so whoever runs it has to stop it.
Task ProfilePanelsLayout::OnboardingStepClip(Node& overlay, OnboardingStep step) {
  const Vec2 handAt = step.handAt;
  Node* hand = overlay.Find("Hand");
  Node* bubble = overlay.Find("Bubble");
  if (!hand || !bubble) co_return;
  if (Node* t = bubble->Find("Text"); t && t->text()) t->text()->text = step.text;
  // The fingertip (near the icon's top) touches the target from below.
  const Vec2 from = hand->rect.anchoredPosition, to{handAt.x, handAt.y + 60};
  bubble->rect.anchoredPosition = step.bubbleAt;
  // Glides from wherever the hand is, so a new step carries on from the last one. For ChooseHint
  // the target is y 840, so the hand settles at 900, then bobs down to 922 and back.
  co_await Tween(0.25f, [hand, from, to](float t) { hand->rect.anchoredPosition = from + (to - from) * t; }, Ease::OutQuad);
  for (;;) {
    // The second tween starts at the 22 units where the first ended and finishes where the first
    // began, so the loop repeats without a jump.
    co_await Tween(0.45f, [hand, to](float t) { hand->rect.anchoredPosition = {to.x, to.y + 22 * t}; }, Ease::InOutQuad);
    co_await Tween(0.45f, [hand, to](float t) { hand->rect.anchoredPosition = {to.x, to.y + 22 * (1 - t)}; }, Ease::InOutQuad);
  }
}

// Draws a brush from three shapes whose offsets and dimensions all scale with size. The images
// share one rotation while their centres step from upper right to lower left, so changing the
// angle without the offsets pulls the parts out of line.
Node& ProfilePanelsLayout::Brush(Node& parent, const std::string& name, Vec2 pos, float size) {
  Node& n = parent.AddChild(name);
  n.At({0.5f, 0.5f}, pos, {size, size});
  Node& handle = n.AddChild("Handle");
  handle.At({0.5f, 0.5f}, {size * 0.12f, -size * 0.12f}, {size * 0.2f, size * 0.62f});
  handle.AddImage(palette::panel).RoundedRect(size * 0.1f).rotation = 40;
  Node& ferrule = n.AddChild("Ferrule");
  ferrule.At({0.5f, 0.5f}, {-size * 0.1f, size * 0.12f}, {size * 0.24f, size * 0.16f});
  ferrule.AddImage(palette::secondary).RoundedRect(size * 0.04f).rotation = 40;
  Node& tip = n.AddChild("Tip");
  tip.At({0.5f, 0.5f}, {-size * 0.22f, size * 0.25f}, {size * 0.24f, size * 0.3f});
  tip.AddImage(palette::warning).Circle().rotation = 40;
  return n;
}

}  // namespace quorvel
