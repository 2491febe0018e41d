/*
 * Builds a hidden badge for each of the two diamond counters, with the clip that plays when its
 * "Added" trigger fires. Build finds a counter's node by its Text and hangs the badge on that
 * node's parent. The returned widgets give access to the badge and its amount text.
 */
#include "game/DiamondAddedLayout.h"

#include "game/GameWidgets.h"
#include "game/Icons.h"
#include "game/TextContrast.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace quorvel {
namespace {

// Pops in, then drifts a little upward for the second the counters wait.
Task RiseClip(Node& n) {
  // The resting place is kept and put back at the end; without that each run would start 26 units
  // higher than the last. The two tweens take 0.9 seconds together.
  const Vec2 from = n.rect.anchoredPosition;
  co_await Tween(
      0.2f, [&n](float t) { n.rect.scale = {0.6f + 0.4f * t, 0.6f + 0.4f * t}; }, Ease::OutBack);
  co_await Tween(
      0.7f, [&n, from](float t) { n.rect.anchoredPosition = {from.x, from.y - 26.0f * t}; }, Ease::OutQuad);
  n.rect.anchoredPosition = from;
}

}  // namespace

// Depth-first search by address, not by name; null when the text is null or not under from.
Node* DiamondAddedLayout::NodeOfText(Node& from, const Text* text) {
  if (!text) return nullptr;
  if (from.text() == text) return &from;
  for (const auto& child : from.children()) {
    if (Node* found = NodeOfText(*child, text)) return found;
  }
  return nullptr;
}

Node& DiamondAddedLayout::BuildAnimation(Node& counter, const char* name, Vec2 anchor, Vec2 at, Text*& amount) {
  Node& n = counter.AddChild(name);
  n.At(anchor, at, {230, 96});
  n.AddImage(palette::success).RoundedRect(48);
  Icons::Diamond(n, "Icon", {0, 0.5f}, {52, 0}, 60);
  Node& text = n.AddChild("Text");
  text.At({0, 0.5f}, {96, 0}, {124, 86}, {0, 0.5f});
  text.AddText("+0", 52, TextContrast::ReadableOn(palette::success)).Bold().Align(HAlign::Left).AutoSize(26);
  // Handed out through the reference, so the amount can later be written over "+0".
  amount = text.text();
  n.AddAnimator().OnTrigger("Added", [](Node& node) { return RiseClip(node); });
  n.SetActive(false);
  return n;
}

DiamondAnimationWidgets DiamondAddedLayout::Build(Node& root, const Text* mainCounter, const Text* shopCounter) {
  DiamondAnimationWidgets w;
  // The counter's box is the text's parent (icon and number together).
  Node* main = NodeOfText(root, mainCounter);
  // A counter that is not found, or has no parent, gets no badge.
  if (main && main->parent()) {
    w.diamondAddedAnimationObj =
        &BuildAnimation(*main->parent(), "DiamondAdded", {0.5f, 1}, {0, 70}, w.diamondAddedAnimationDiamondText);
  }
  Node* shop = NodeOfText(root, shopCounter);
  if (shop && shop->parent()) {
    // Beside the shop's balance: under it sits the free-diamonds offer.
    w.diamondShopDiamondAddedAnimationObj =
        &BuildAnimation(*shop->parent(), "DiamondAdded", {1, 0.5f}, {140, 0}, w.diamondShopDiamondAddedAnimationDiamondText);
  }
  return w;
}

}  // namespace quorvel
