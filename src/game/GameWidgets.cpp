/*
 * Adds child nodes under a parent the caller supplies, gives them their image, text or button, and
 * returns a reference to the new node. The larger builders are made from the smaller ones: a pill
 * button is a rounded image plus a filled label and a guarded click, and a modal panel is a dim, a
 * shadow and a card. A modal panel starts hidden, so the caller has to activate it and then fire
 * its "Open" trigger, which runs the opening clip.
 */
#include "game/GameWidgets.h"

#include <exception>

#include "game/TextContrast.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace quorvel {

Node& GameWidgets::Label(Node& parent, const std::string& name, const std::string& text, float size, Color color,
                         Vec2 pos, Vec2 box, bool bold) {
  Node& n = parent.AddChild(name);
  n.At({0.5f, 0}, pos, box);
  n.AddText(text, size, color).Bold(bold).AutoSize(size * 0.5f);
  return n;
}

Node& GameWidgets::FillText(Node& parent, const std::string& name, const std::string& text, float size, Color color,
                            bool bold) {
  Node& n = parent.AddChild(name);
  n.Stretch();
  n.AddText(text, size, color).Bold(bold).AutoSize(size * 0.5f);
  return n;
}

// Both op and the callable are stored in the button's closure, so they outlive this call. An empty
// callable makes the click do nothing, and a caught exception is logged with op in front of its
// message.
void GameWidgets::OnClick(Node& node, const std::string& op, std::function<void()> onClick) {
  node.AddButton([op, fn = std::move(onClick)] {
    try {
      if (fn) fn();
    } catch (const std::exception& e) {
      Log(op + " Exception occurred: " + e.what());
    }
  });
}

Node& GameWidgets::PillButton(Node& parent, const std::string& name, const std::string& label, Color color, Vec2 pos,
                              Vec2 size, const std::string& op, std::function<void()> onClick) {
  Node& b = parent.AddChild(name);
  b.At({0.5f, 0}, pos, {size.x, std::max(size.y, kMinTouch)});
  // The same minimum as in the box above, so that the radius fits the real height: a size.y of 90
  // becomes 120, giving a radius of 60 and a label padding of 36.
  const float height = std::max(size.y, kMinTouch);
  b.AddImage(color).RoundedRect(height * 0.5f);
  // Clear of the rounded ends in every language: long labels shrink instead.
  FillText(b, "Label", label, 50, TextContrast::ReadableOn(color), true).text()->Padding(height * 0.3f);
  OnClick(b, op, std::move(onClick));
  return b;
}

Node& GameWidgets::Shadow(Node& parent, const std::string& name, Vec2 pos, Vec2 size, float radius, Vec2 anchor) {
  Node& s = parent.AddChild(name);
  // Callers pass the card's own position; the shadow is moved 10 further down so that it shows
  // below the card.
  s.At(anchor, {pos.x, pos.y + 10}, size);
  s.AddImage(palette::shadow).RoundedRect(radius);
  return s;
}

Node& GameWidgets::ModalPanel(Node& parent, const std::string& name, Vec2 cardSize, float cardCentreY) {
  Node& p = parent.AddChild(name);
  p.Stretch();
  p.blocksRaycasts = true;
  Node& dim = p.AddChild("Dim");
  // Larger than the screen so that the opening slide never shows an edge.
  dim.Stretch(-120, -120, -120, -120);
  dim.AddImage(palette::dim);
  // Added before the card, with the same size and radius, so that it is drawn beneath it.
  Shadow(p, "CardShadow", {0, cardCentreY}, cardSize, 56, {0.5f, 0});
  Node& card = p.AddChild("Card");
  card.At({0.5f, 0}, {0, cardCentreY}, cardSize);
  card.AddImage(palette::panel).RoundedRect(56);
  p.AddAnimator().OnTrigger("Open", [](Node& n) { return PanelOpenClip(n); });
  p.SetActive(false);
  return p;
}

// Fades the panel in while it slides to its place: at an eased t of 0.5, alpha is 0.5 and the
// offset 24. The largest offset, 48, stays within the dim's margin of 120. The panel must outlive
// the tween, which holds only a reference.
Task GameWidgets::PanelOpenClip(Node& panel) {
  co_await Tween(
      kPanelOpenSeconds,
      [&panel](float t) {
        panel.alpha = t;
        panel.rect.anchoredPosition.y = 48.0f * (1.0f - t);
      },
      Ease::OutQuad);
}

// Starts the node at 1.35 times its size and settles it to 1; halfway through the eased t the
// scale is 1.175.
Task GameWidgets::PopClip(Node& node) {
  co_await Tween(
      0.22f,
      [&node](float t) {
        const float s = 1.0f + 0.35f * (1.0f - t);
        node.rect.scale = {s, s};
      },
      Ease::OutQuad);
}

}  // namespace quorvel
