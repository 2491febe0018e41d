/*
 * Builds the whole gift canvas as a tree of nodes once, and hands back pointers to the parts that
 * are later switched on, filled or moved. Build calls one helper per part, and the call order is
 * also the sibling order, so the light lies behind the box and the burst above the reward panel.
 * The motion lives in coroutine clips bound to each part's "Open" trigger, and these find their
 * children by name or by index, so the builders and clips must agree on both. Positions are
 * offsets from the parent's centre, with y growing downward. Clicks are passed on to the
 * GameActions object, which must outlive the nodes.
 */
#include "game/GiftPanelLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/GameActions.h"
#include "game/GameWidgets.h"
#include "game/Icons.h"
#include "game/ServiceCalls.h"
#include "game/TextContrast.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace quorvel {
namespace {

using W = GameWidgets;

std::string L(const std::string& phrase) { return ServiceCalls::Localize(phrase); }

constexpr Color kVeil = Color::RGB(0x251E4D, 0.93f);
constexpr Color kLight = Color::RGB(0xFFE27A);
constexpr Color kBoxRed = Color::RGB(0xE5475A);
constexpr Color kBoxShade = Color::RGB(0xC43348);
constexpr Color kLidRed = Color::RGB(0xF0606F);
constexpr Color kRibbon = palette::primary;
constexpr Color kRibbonShade = Color::RGB(0xD9A21C);
constexpr Color kTapText = Color::RGB(0xFFE08A);
// Where the box sits and the burst starts, from the screen's centre.
constexpr float kBoxY = -80;
constexpr int kRays = 16;
constexpr float kRayDegreesPerSecond = 20;
// Shared by BuildExplosion, which makes the pieces, and BurstClip, which divides the full circle
// by it.
constexpr int kPieces = 20;

// A node centred at pos from the parent's centre.
Node& Centred(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
  Node& n = parent.AddChild(name);
  n.At({0.5f, 0.5f}, pos, size);
  return n;
}

// Fades the light in, then loops without an exit of its own, so it runs until whatever drives the
// task stops it.
Task LightClip(Node& light) {
  co_await Tween(0.3f, [&light](float t) { light.alpha = t; }, Ease::OutQuad);
  // The rays turn slowly for as long as the reward is on screen.
  while (true) {
    // Scaling by the frame time keeps the speed the same at any frame rate: a frame of 0.05 s
    // turns the rays by 1 degree.
    const float step = kRayDegreesPerSecond * Engine::CurrentDeltaTime();
    for (const auto& ray : light.children()) {
      Image* img = ray->image();
      // The name test leaves out the Glow and Core circles, which are children too. The wrap at
      // 360 keeps the angle small, so adding a tiny step does not lose precision over time.
      if (img && ray->name().rfind("Ray", 0) == 0) img->rotation = std::fmod(img->rotation + step, 360.0f);
    }
    co_await NextFrame{};
  }
}

Task BoxClip(Node& box) {
  // Grows the box from 0.3 of its size to full size; OutBack overshoots a little before it settles
  // at 1.
  co_await Tween(0.45f, [&box](float t) { box.rect.scale = {0.3f + 0.7f * t, 0.3f + 0.7f * t}; }, Ease::OutBack);
  // A little hop now and then says "tap me".
  while (true) {
    co_await WaitForSeconds{0.9f};
    co_await Tween(0.5f, [&box](float t) {
      // Half a sine wave is 0 at both ends, so each hop starts and finishes at normal size without
      // a jump. At t = 0.5 the box is 1.07 wide and 0.95 high.
      const float s = std::sin(t * 3.14159f);
      box.rect.scale = {1.0f + 0.07f * s, 1.0f - 0.05f * s};
    });
  }
}

Task PanelClip(Node& panel) {
  co_await Tween(0.35f, [&panel](float t) {
    // Opacity is full once the eased value reaches 0.5, and the cap is needed because OutBack goes
    // past 1. The scale is left uncapped so that the overshoot shows as a small bounce.
    panel.alpha = std::min(1.0f, t * 2);
    panel.rect.scale = {0.6f + 0.4f * t, 0.6f + 0.4f * t};
  }, Ease::OutBack);
}

// Every piece flies out along its own direction, spins, and fades at the end.
Task BurstClip(Node& burst) {
  co_await Tween(1.3f, [&burst](float t) {
    int i = 0;
    for (const auto& piece : burst.children()) {
      if (piece->name() == "Ring") {
        // The ring runs 1.6 times faster than the pieces: it grows from 0.2 to 2.6 and has faded
        // out by t = 0.625. Skipping it without raising i keeps i equal to the number in each
        // piece's name.
        const float s = 0.2f + 2.4f * ApplyEase(Ease::OutCubic, std::min(1.0f, t * 1.6f));
        piece->rect.scale = {s, s};
        piece->alpha = std::max(0.0f, 1.0f - t * 1.6f);
        continue;
      }
      // Pieces are 18 degrees apart, with the first one turned 5.4 degrees off the horizontal.
      const float a = 6.2832f * (static_cast<float>(i) + 0.3f) / kPieces;
      // Three distances in turn stop the pieces from forming one circle; those with i % 3 == 0 fly
      // farthest and are also the ones BuildExplosion makes larger.
      const float reach = (i % 3 == 0 ? 640.0f : (i % 3 == 1 ? 520.0f : 400.0f));
      const float d = reach * ApplyEase(Ease::OutCubic, t);
      // The squared term pulls the pieces down like gravity, by 160 at the end. Piece 0 therefore
      // finishes near (637, 220) rather than (637, 60).
      piece->rect.anchoredPosition = {std::cos(a) * d, std::sin(a) * d + 160.0f * t * t};
      if (piece->image()) piece->image()->rotation = 360.0f * t * (i % 2 ? 1.0f : -1.0f);
      // Opaque up to t = 0.6, then a straight fade: 0.5 at t = 0.8 and 0 at the end.
      piece->alpha = t < 0.6f ? 1.0f : std::max(0.0f, (1.0f - t) / 0.4f);
      ++i;
    }
  });
}

Node& Ribbon(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Color color) {
  Node& n = Centred(parent, name, pos, size);
  n.AddImage(color);
  return n;
}

}  // namespace

GiftWidgets GiftPanelLayout::Build(Node& gameView, GameActions& gm) {
  GiftWidgets w;
  Node& canvas = gameView.AddChild("GiftCanvas");
  canvas.Stretch();
  canvas.blocksRaycasts = true;
  Node& veil = canvas.AddChild("Veil");
  // Negative insets push the veil 120 units past each edge of the canvas.
  veil.Stretch(-120, -120, -120, -120);
  veil.AddImage(kVeil);
  canvas.AddAnimator().OnTrigger("Open", [](Node& n) -> Task {
    co_await Tween(0.25f, [&n](float t) { n.alpha = t; }, Ease::OutQuad);
  });
  w.GiftCanvasLightBgObj = &BuildLight(canvas);
  w.GiftCanvasGiftBoxObj = &BuildBox(canvas, gm);
  w.GiftCanvasTapTextObj = &BuildTapText(canvas);
  BuildRewardPanel(canvas, gm, w);
  w.GiftCanvasExplosionObj = &BuildExplosion(canvas);
  w.GiftCanvasObj = &canvas;
  // The box and the tap text stay active themselves, so they appear as soon as the canvas does,
  // while the light, the reward panel and the burst each wait to be switched on.
  for (Node* n : {w.GiftCanvasLightBgObj, w.GiftCanvasRewardPanelObj, w.GiftCanvasExplosionObj, &canvas})
    n->SetActive(false);
  return w;
}

Node& GiftPanelLayout::BuildLight(Node& canvas) {
  Node& light = Centred(canvas, "LightBg", {0, kBoxY}, {1700, 1700});
  // Each ray's node fills the whole square and its wedge has its tip in the middle, so turning the
  // image swings the wedge around the light's centre. LightClip relies on the "Ray" name prefix.
  for (int k = 0; k < kRays; ++k) {
    Node& ray = light.AddChild("Ray" + std::to_string(k));
    ray.Stretch();
    // Half the wedge's outer width as a fraction of the square: even rays are 0.12 * 1700 = 204
    // units wide at the rim, odd ones 119 and fainter.
    const float half = k % 2 ? 0.035f : 0.06f;
    ray.AddImage(kLight.WithAlpha(k % 2 ? 0.3f : 0.55f)).Polygon({{0.5f, 0.5f}, {0.5f - half, 0}, {0.5f + half, 0}});
    ray.image()->rotation = 360.0f * static_cast<float>(k) / kRays;
  }
  Centred(light, "Glow", {0, 0}, {1000, 1000}).AddImage(kLight.WithAlpha(0.16f)).Circle();
  Centred(light, "Core", {0, 0}, {640, 640}).AddImage(Color::RGB(0xFFF6D6, 0.3f)).Circle();
  light.AddAnimator().OnTrigger("Open", [](Node& n) { return LightClip(n); });
  return light;
}

Node& GiftPanelLayout::BuildBox(Node& canvas, GameActions& gm) {
  // Children are added from back to front. The body spans y from -65 to 205 and the lid from -145
  // to -35, so the lid covers the body's top 30 units and no gap shows.
  Node& box = Centred(canvas, "GiftBox", {0, kBoxY}, {480, 480});
  Centred(box, "Glow", {0, 0}, {580, 580}).AddImage(kLight.WithAlpha(0.12f)).Circle();
  Centred(box, "InnerGlow", {0, 0}, {440, 440}).AddImage(kLight.WithAlpha(0.14f)).Circle();
  Centred(box, "Shadow", {0, 205}, {400, 56}).AddImage(Color::RGB(0x000000, 0.3f)).Circle();
  Centred(box, "Body", {0, 70}, {360, 270}).AddImage(kBoxRed).RoundedRect(22);
  Centred(box, "BodyShade", {120, 70}, {120, 270}).AddImage(kBoxShade.WithAlpha(0.55f)).RoundedRect(22);
  Ribbon(box, "RibbonDown", {0, 70}, {74, 270}, kRibbon);
  Centred(box, "Lid", {0, -90}, {420, 110}).AddImage(kLidRed).RoundedRect(20);
  Ribbon(box, "RibbonLid", {0, -90}, {80, 110}, kRibbonShade);
  // The bow: two loops and a knot on the lid.
  Centred(box, "BowLeft", {-70, -175}, {140, 110})
      .AddImage(kRibbon)
      .Polygon({{1, 0.85f}, {0.1f, 0}, {0, 0.45f}, {0.15f, 1}});
  // The left loop mirrored: each x becomes 1 - x, with the points listed in the opposite order.
  Centred(box, "BowRight", {70, -175}, {140, 110})
      .AddImage(kRibbon)
      .Polygon({{0, 0.85f}, {0.85f, 1}, {1, 0.45f}, {0.9f, 0}});
  Centred(box, "Knot", {0, -150}, {70, 70}).AddImage(kRibbonShade).Circle();
  // Sparkles around it.
  const Vec2 sparkles[] = {{-215, -165}, {225, -60}, {-190, 140}, {200, 175}};
  for (int i = 0; i < 4; ++i) {
    Centred(box, "Sparkle" + std::to_string(i), sparkles[i], {i % 2 ? 46.0f : 64.0f, i % 2 ? 46.0f : 64.0f})
        .AddImage(palette::panel)
        .Star(4, 0.3f);
  }
  W::OnClick(box, "[GameManager][onClickGiftBox]", [&gm] { gm.onClickGiftBox(); });
  box.AddAnimator().OnTrigger("Open", [](Node& n) { return BoxClip(n); });
  return box;
}

Node& GiftPanelLayout::BuildTapText(Node& canvas) {
  // One parent for both lines lets them be shown or hidden together through a single widget
  // pointer.
  Node& group = Centred(canvas, "TapText", {0, 0}, {1000, 1400});
  Node& title = Centred(group, "Title", {0, kBoxY - 440}, {980, 130});
  title.AddText(L("A gift for you!"), 80, palette::panel).Bold().AutoSize(40);
  Node& tap = Centred(group, "Tap", {0, kBoxY + 330}, {980, 100});
  tap.AddText(L("Tap the box to open it"), 52, kTapText).Bold().AutoSize(26);
  return group;
}

Node& GiftPanelLayout::BuildExplosion(Node& canvas) {
  Node& burst = Centred(canvas, "Explosion", {0, kBoxY}, {10, 10});
  Centred(burst, "Ring", {0, 0}, {420, 420}).AddImage(palette::panel.WithAlpha(0.8f)).Ring(0.08f);
  const Color colors[] = {palette::primary, palette::warning, palette::success, Icons::diamondColor,
                          Color::RGB(0xE5475A), palette::panel};
  // All pieces start stacked at the burst's centre and BurstClip spreads them. Size, shape and
  // colour repeat at different periods: piece 9 is 70 wide (9 % 3 == 0), a half-height strip (9 %
  // 4 == 1) and takes colour 3 (9 % 6).
  for (int i = 0; i < kPieces; ++i) {
    const float size = i % 3 == 0 ? 70.0f : 46.0f;
    Image& img = Centred(burst, "Piece" + std::to_string(i), {0, 0}, {size, i % 4 == 1 ? size * 0.5f : size})
                     .AddImage(colors[i % 6]);
    // The remaining case, i % 4 == 1, keeps the plain rectangle as a paper strip.
    if (i % 4 == 0) img.Star(5, 0.45f);
    else if (i % 4 == 2) img.Diamond();
    else if (i % 4 == 3) img.Circle();
  }
  burst.AddAnimator().OnTrigger("Open", [](Node& n) { return BurstClip(n); });
  return burst;
}

void GiftPanelLayout::BuildRewardPanel(Node& canvas, GameActions& gm, GiftWidgets& w) {
  // Shadow and card share this parent so that PanelClip fades and scales them as one.
  Node& panel = Centred(canvas, "RewardPanel", {0, 40}, {840, 1000});
  W::Shadow(panel, "CardShadow", {0, 0}, {840, 1000}, 56, {0.5f, 0.5f});
  Node& card = Centred(panel, "Card", {0, 0}, {840, 1000});
  card.AddImage(palette::panel).RoundedRect(56);
  // A ribbon across the card's top edge.
  Node& banner = Centred(card, "Banner", {0, -500}, {660, 130});
  banner.AddImage(kBoxRed).RoundedRect(30);
  banner.AddChild("Text").Stretch().AddText(L("Level gift"), 60, TextContrast::ReadableOn(kBoxRed)).Bold().AutoSize(30).Padding(30);

  // The picture group and the colours group occupy the same area and both are left active here, so
  // one has to be hidden before the panel is shown.
  Node& picture = Centred(card, "ProfileCanvas", {0, 0}, {840, 1000});
  Centred(picture, "Title", {0, -380}, {760, 100}).AddText(L("New profile picture!"), 62, palette::text).Bold().AutoSize(32);
  Centred(picture, "Frame", {0, -70}, {440, 440}).AddImage(kLight.WithAlpha(0.35f)).Circle();
  // Left without an image, as the picture is placed in it later; at 370 inside the 440 frame it
  // leaves a rim of 35 units.
  Node& holder = Centred(picture, "Picture", {0, -70}, {370, 370});
  Centred(picture, "Note", {0, 205}, {740, 110})
      .AddText(L("Tap your picture on the map to choose it."), 40, palette::secondary)
      .Wrap()
      .AutoSize(26);

  Node& colors = Centred(card, "ColorsCanvas", {0, 0}, {840, 1000});
  Centred(colors, "Title", {0, -380}, {760, 100}).AddText(L("New colours!"), 62, palette::text).Bold().AutoSize(32);
  w.GiftCanvasRewardPanelColorsCanvasObj = &colors;
  BuildColorRows(colors, w);

  W::PillButton(card, "ClaimButton", L("Claim"), palette::success, {0, 840}, {520, 150},
                "[GameManager][onClickClaimOnGiftCanvasRewardPanel]",
                [&gm] { gm.onClickClaimOnGiftCanvasRewardPanel(); });
  panel.AddAnimator().OnTrigger("Open", [](Node& n) { return PanelClip(n); });
  w.GiftCanvasRewardPanelObj = &panel;
  w.GiftCanvasRewardPanelProfileCanvasObj = &picture;
  w.GiftCanvasRewardPanelProfileHolderObj = &holder;
}

void GiftPanelLayout::BuildColorRows(Node& colors, GiftWidgets& w) {
  const char* names[] = {"Small", "Medium", "Large"};
  const char* labels[] = {"Small brush", "Medium brush", "Large brush"};
  // Pointers to the widget fields let one loop fill all three classes. The four arrays must keep
  // the same order: small, medium, large.
  Node** rows[] = {&w.GiftCanvasRewardPanelColorCanvas_S_Obj, &w.GiftCanvasRewardPanelColorCanvas_M_Obj,
                   &w.GiftCanvasRewardPanelColorCanvas_L_Obj};
  std::vector<Node*>* slots[] = {&w.GiftCanvasRewardPanelColorCanvas_S_UnlockColorObj,
                                 &w.GiftCanvasRewardPanelColorCanvas_M_UnlockColorObj,
                                 &w.GiftCanvasRewardPanelColorCanvas_L_UnlockColorObj};
  for (int c = 0; c < 3; ++c) {
    // With the default centre of -50 and spacing of 170 the rows sit at -220, -50 and 120, which
    // leaves 20 units between rows 150 high.
    const float y = w.colorRowsCentreY + w.colorRowSpacing * static_cast<float>(c - 1);
    Node& row = Centred(colors, std::string(names[c]) + "Row", {0, y}, {760, 150});
    row.AddImage(palette::background).RoundedRect(40);
    Node& label = row.AddChild("Label");
    label.At({0, 0.5f}, {40, 0}, {280, 120}, {0, 0.5f});
    label.AddText(L(labels[c]), 44, palette::secondary).Bold().Align(HAlign::Left).Wrap().AutoSize(26);
    // Bigger brushes show bigger swatches.
    const float swatch = 96.0f + 12.0f * static_cast<float>(c);
    // Every slot is built, whatever a pack contains. Slot centres are at 420, 550 and 680, so even
    // the 120-unit swatches of the large row end at 740, inside the row's 760.
    for (int k = 0; k < kSlotsPerClass; ++k) {
      Node& slot = row.AddChild("Color" + std::to_string(k));
      slot.At({0, 0.5f}, {420.0f + 130.0f * static_cast<float>(k), 0}, {swatch, swatch});
      // A placeholder colour until the slot's image is given the unlocked one.
      slot.AddImage(palette::locked).Circle();
      // An outline, so that white and pale colours still show on the row.
      Node& ring = slot.AddChild("Ring");
      ring.Stretch(-6, -6, -6, -6);
      ring.AddImage(palette::text.WithAlpha(0.18f)).Ring(0.08f);
      // Pushed from left to right, so index k in the list is the k-th slot of the row.
      slots[c]->push_back(&slot);
    }
    *rows[c] = &row;
  }
}

}  // namespace quorvel
