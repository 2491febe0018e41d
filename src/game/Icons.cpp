/*
 * Composes icons from flat shapes stacked in a square node. Box makes the square, Part adds a
 * coloured child placed in fractions of it, and the icon's method then picks the shape of that
 * child's image. Later parts cover earlier ones, so the order of the calls is part of the drawing.
 * Corner radii are not fractions, which is why they are multiplied by size.
 */
#include "game/Icons.h"

#include "platform/Image.h"
#include "platform/Node.h"

namespace quorvel {
namespace {

Node& Box(Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size) {
  Node& n = parent.AddChild(name);
  n.At(anchor, pos, {size, size});
  return n;
}

// A part of an icon, placed in 0..1 units of the icon's box.
Node& Part(Node& icon, const std::string& name, Vec2 centre, Vec2 size, Color color) {
  Node& p = icon.AddChild(name);
  // Both anchors on one point and a middle pivot make centre the middle of the part; y grows
  // downward, so 0.9 is near the bottom.
  p.rect.anchorMin = p.rect.anchorMax = centre;
  p.rect.pivot = {0.5f, 0.5f};
  // The icon's size must be set by now and is read once: resizing the icon later moves its parts
  // but does not scale them. In a box of 60, a size of {0.5, 0.2} becomes 30 by 12.
  const Vec2 box = icon.rect.sizeDelta;
  p.rect.sizeDelta = {size.x * box.x, size.y * box.y};
  p.AddImage(color);
  return p;
}

}  // namespace

Node& Icons::Star(Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size, Color color) {
  Node& n = Box(parent, name, anchor, pos, size);
  n.AddImage(color).Star(5, 0.48f);
  return n;
}

Node& Icons::Diamond(Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size) {
  Node& n = Box(parent, name, anchor, pos, size);
  n.AddImage(diamondColor).Polygon({{0.22f, 0.12f}, {0.78f, 0.12f}, {1.0f, 0.4f}, {0.5f, 0.95f}, {0.0f, 0.4f}});
  // The facet fills the whole box so that its points share the body's units; its lower edge lies
  // at 0.4, where the body is widest.
  Part(n, "Facet", {0.5f, 0.5f}, {1, 1}, diamondLight)
      .image()
      ->Polygon({{0.3f, 0.16f}, {0.7f, 0.16f}, {0.84f, 0.4f}, {0.16f, 0.4f}});
  return n;
}

Node& Icons::HintBulb(Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size, Color glass) {
  Node& n = Box(parent, name, anchor, pos, size);
  // The glass reaches down to 0.73 and the neck starts at 0.65; the overlap in one colour makes
  // them read as a single shape.
  Part(n, "Glass", {0.5f, 0.4f}, {0.66f, 0.66f}, glass).image()->Circle();
  Part(n, "Neck", {0.5f, 0.72f}, {0.34f, 0.14f}, glass).image()->RoundedRect(size * 0.04f);
  Part(n, "Screw1", {0.5f, 0.81f}, {0.36f, 0.07f}, palette::secondary).image()->RoundedRect(size * 0.03f);
  Part(n, "Screw2", {0.5f, 0.9f}, {0.26f, 0.07f}, palette::secondary).image()->RoundedRect(size * 0.03f);
  Part(n, "Shine", {0.4f, 0.32f}, {0.14f, 0.14f}, palette::panel.WithAlpha(0.8f)).image()->Circle();
  return n;
}

Node& Icons::Pause(Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size, Color color) {
  Node& n = Box(parent, name, anchor, pos, size);
  // The bars span 0.23 to 0.43 and 0.57 to 0.77, mirrored about the middle.
  Part(n, "Left", {0.33f, 0.5f}, {0.2f, 0.7f}, color).image()->RoundedRect(size * 0.06f);
  Part(n, "Right", {0.67f, 0.5f}, {0.2f, 0.7f}, color).image()->RoundedRect(size * 0.06f);
  return n;
}

Node& Icons::Lock(Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size, Color color) {
  Node& n = Box(parent, name, anchor, pos, size);
  // A full ring from 0.08 to 0.64; the body, drawn next from 0.42 down, hides its lower part and
  // leaves an arch.
  Part(n, "Shackle", {0.5f, 0.36f}, {0.56f, 0.56f}, color).image()->Ring(0.3f);
  Part(n, "Body", {0.5f, 0.68f}, {0.76f, 0.52f}, color).image()->RoundedRect(size * 0.1f);
  Part(n, "Keyhole", {0.5f, 0.64f}, {0.14f, 0.14f}, palette::panel.WithAlpha(0.9f)).image()->Circle();
  Part(n, "KeySlot", {0.5f, 0.74f}, {0.07f, 0.16f}, palette::panel.WithAlpha(0.9f)).image()->RoundedRect(size * 0.02f);
  return n;
}

Node& Icons::PointingHand(Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size) {
  constexpr Color skin = Color::RGB(0xFFD9B8);
  constexpr Color edge = Color::RGB(0xE8A87C);
  Node& n = Box(parent, name, anchor, pos, size);
  // Each edge part is a little larger than the skin part over it, 0.26 against 0.2 here, which
  // leaves an outline of 0.03 on both sides. The fingertip touches the middle of the box's top
  // edge, which matters when aiming the hand at something.
  Part(n, "FingerEdge", {0.5f, 0.3f}, {0.26f, 0.6f}, edge).image()->RoundedRect(size * 0.13f);
  Part(n, "Finger", {0.5f, 0.3f}, {0.2f, 0.55f}, skin).image()->RoundedRect(size * 0.1f);
  // Drawn after the finger so that the palm covers its base.
  Part(n, "PalmEdge", {0.55f, 0.72f}, {0.62f, 0.5f}, edge).image()->RoundedRect(size * 0.18f);
  Part(n, "Palm", {0.55f, 0.72f}, {0.56f, 0.44f}, skin).image()->RoundedRect(size * 0.15f);
  return n;
}

Node& Icons::Clock(Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size, Color color) {
  Node& n = Box(parent, name, anchor, pos, size);
  Part(n, "Rim", {0.5f, 0.5f}, {0.9f, 0.9f}, color).image()->Ring(0.18f);
  // Both hands run 0.03 past the centre, so they overlap there and leave no notch.
  Part(n, "Hour", {0.5f, 0.38f}, {0.09f, 0.3f}, color).image()->RoundedRect(size * 0.04f);
  Part(n, "Minute", {0.62f, 0.5f}, {0.3f, 0.09f}, color).image()->RoundedRect(size * 0.04f);
  return n;
}

}  // namespace quorvel
