/*
 * Builds the panel that lists the keys, one row for each pair of key names and meaning, and adds a
 * button to the main menu's card that opens it. The menu must already exist under the root when
 * Build runs; otherwise the panel is made without that button.
 */
#include "game/KeysHelpLayout.h"

#include <string>
#include <utility>

#include "game/GameWidgets.h"
#include "game/ServiceCalls.h"
#include "game/TextContrast.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"

namespace quorvel {
namespace {

std::string L(const std::string& phrase) { return ServiceCalls::Localize(phrase); }

// The panel's middle, from which the title, rows and close button are all offset, so changing it
// moves them together.
constexpr float kCentre = 900;

}  // namespace

Node& KeysHelpLayout::Build(Node& root) {
  Node& panel = GameWidgets::ModalPanel(root, "KeysHelp", {900, 1040}, kCentre);
  GameWidgets::Label(panel, "Title", L("Keys"), 76, palette::text, {0, kCentre - 430}, {700, 110}, true);
  const std::pair<const char*, const char*> rows[] = {
      {"Arrows", "Move on the board or between buttons"},
      {"Space / Enter", "Start a line, end it; press a button"},
      {"Escape", "Drop a line; back"},
      {"Tab", "Next button"},
      {"P / H", "Pause / hint"},
      {"M / F11", "Sound / full screen"},
  };
  float y = kCentre - 300;
  for (const auto& [keys, what] : rows) {
    // Recovers the row number from the height: y = 600 gives 0 and y = 710 gives 1. The 110 here
    // must match the step at the loop's end, or names could repeat.
    const std::string name = std::string("Row") + std::to_string(static_cast<int>((y - kCentre + 300) / 110));
    GameWidgets::Label(panel, name + "Keys", L(keys), 40, palette::text, {-215, y}, {410, 90}, true)
        .text()
        ->AutoSize(30);
    Node& text = GameWidgets::Label(panel, name + "What", L(what), 40, palette::secondary, {205, y}, {430, 100});
    text.text()->Wrap().AutoSize(28);
    y += 110;
  }
  GameWidgets::PillButton(panel, "CloseButton", L("OK"), palette::success, {0, kCentre + 400}, {400, 130},
                          "[KeysHelp][Close]", [&panel] { panel.SetActive(false); });
  if (Node* card = root.Find("MainMenu/Frame/Card")) {
    Node& open = card->AddChild("KeysButton");
    open.At({0, 0}, {150, 90}, {230, 100});
    open.AddImage(palette::secondary).RoundedRect(50);
    GameWidgets::FillText(open, "Label", L("Keys"), 40, TextContrast::ReadableOn(palette::secondary), true)
        .text()
        ->AutoSize(26);
    // Moving the panel to the end of its siblings draws it above any added after it was built.
    GameWidgets::OnClick(open, "[KeysHelp][Open]", [&panel] {
      panel.SetActive(true);
      panel.SetAsLastSibling();
    });
  }
  return panel;
}

}  // namespace quorvel
