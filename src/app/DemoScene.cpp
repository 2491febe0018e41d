/*
 * Builds a small widget tree under the engine's root and keeps pointers to the few nodes it
 * changes later. Build must run before Start, because Start hands star_ to the endless Spin task
 * and only Build sets it. Clicks come in through the button's callback, which updates the panel,
 * the button's own label and the counter together.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <string>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace quorvel {
namespace {

Node& Label(Node& parent, const std::string& name, const std::string& text, float size, Color color, Vec2 pos,
            Vec2 box, bool bold = false) {
  Node& n = parent.AddChild(name);
  n.At({0.5f, 0}, pos, box, {0.5f, 0});
  n.AddText(text, size, color).Bold(bold);
  return n;
}

Task Spin(Node& star) {
  while (true) {
    co_await Tween(1.2f, [&star](float t) {
      star.image()->rotation = t * 72.0f;
      const float s = 1.0f + 0.12f * std::sin(t * 3.14159f);
      star.rect.scale = {s, s};
    }, Ease::InOutQuad);
    co_await WaitForSeconds{0.3f};
  }
}

}  // namespace

DemoScene::~DemoScene() {
  if (root_ && root_->parent()) root_->parent()->DestroyChild(root_);
}

void DemoScene::Build(Engine& engine) {
  Node& root = engine.root().AddChild("Demo");
  root_ = &root;
  root.Stretch();
  Label(root, "Title", "Quorvel", 120, palette::text, {0, 160}, {900, 150}, true);
  Label(root, "Subtitle", "Engine demo", 48, palette::secondary, {0, 320}, {900, 70});

  Node& swatches = root.AddChild("Swatches");
  swatches.At({0.5f, 0}, {0, 440}, {900, 140}, {0.5f, 0});
  const Color colors[5] = {Color::RGB(0xF4C02F), Color::RGB(0xF29A3C), Color::RGB(0xEF6C43), Color::RGB(0xC8507A),
                           Color::RGB(0x8E4FB0)};
  // Steps of 180 across the 900-wide strip put the cells at 90, 270, 450, 630 and 810, with 30
  // units between neighbours.
  for (int i = 0; i < 5; ++i) {
    Node& cell = swatches.AddChild("Cell" + std::to_string(i));
    cell.At({0, 0.5f}, {90.0f + i * 180.0f, 0}, {150, 150});
    cell.AddImage(colors[i]).RoundedRect(26);
  }

  Node& starNode = root.AddChild("Star");
  starNode.At({0.5f, 0}, {0, 800}, {260, 260});
  starNode.AddImage(palette::primary).Star();
  star_ = &starNode;

  Node& toggle = root.AddChild("ToggleButton");
  toggle.At({0.5f, 0}, {0, 1080}, {560, 150}, {0.5f, 0});
  toggle.AddImage(palette::success).RoundedRect(75);
  Node& toggleLabel = toggle.AddChild("Label");
  toggleLabel.Stretch();
  toggleLabel.AddText("Show panel", 56, palette::panel).Bold();
  // panel_ and counterText_ are still null here. The callback reads them through this at click
  // time, when Build has set both.
  toggle.AddButton([this, &toggleLabel] {
    ++clicks_;
    panel_->SetActive(!panel_->activeSelf());
    toggleLabel.text()->text = panel_->activeSelf() ? "Hide panel" : "Show panel";
    counterText_->text()->text = "Clicks: " + std::to_string(clicks_);
  });

  Node& panel = root.AddChild("Panel");
  panel.At({0.5f, 0}, {0, 1290}, {860, 420}, {0.5f, 0});
  panel.AddImage(palette::panel).RoundedRect(40);
  panel.blocksRaycasts = true;
  Label(panel, "Heading", "A panel", 64, palette::text, {0, 50}, {760, 90}, true);
  Node& body = panel.AddChild("Body");
  body.At({0.5f, 0}, {0, 160}, {760, 200}, {0.5f, 0});
  body.AddText("Panels ease in over a dimmed screen; this one only toggles.", 40, palette::secondary).Wrap();
  panel.SetActive(false);
  panel_ = &panel;

  counterText_ = &Label(root, "Counter", "Clicks: 0", 44, palette::secondary, {0, 1760}, {600, 70});
  gameObject = &root;
}

void DemoScene::Start() { StartTask(Spin(*star_)); }

}  // namespace quorvel
