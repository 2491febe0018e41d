/*
 * Builds a round brush button as a small node tree and switches it between a plain and a raised
 * look. A click only tells ProfileManager, which then calls SelectCurrentBrush or
 * UnselectCurrentBrush on the buttons, so the state changes there and not in the click handler.
 * The nodes hang in the parent's tree while the control keeps plain pointers to them, so neither
 * may be used after the other is gone.
 */
#include "profile/BrushButtonControl.h"

#include <exception>
#include <string>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "profile/ProfileManager.h"

namespace quorvel {
namespace {

void Show(Node* n, bool on) {
  if (n) n->SetActive(on);
}

}  // namespace

std::unique_ptr<BrushButtonControl> BrushButtonControl::Build(Node& parent, BrushType type, int index, Vec2 pos) {
  auto b = std::make_unique<BrushButtonControl>();
  b->brushType = type;
  b->brushIndex = index;
  // The letter is picked by the enum's value, so BrushType must keep the order S, M, L.
  const std::string name = std::string("Brush") + "SML"[static_cast<int>(type)] + std::to_string(index);
  Node& button = parent.AddChild(name);
  button.At({0, 0}, pos, {kSize, kSize + 40});

  Node& normal = button.AddChild("Normal");
  normal.At({0.5f, 0}, {0, 20 + kSize * 0.5f}, {kSize - 24, kSize - 24});
  normal.AddImage(palette::locked.WithAlpha(0.55f)).Circle();
  Node& normalSwatch = normal.AddChild("Swatch");
  normalSwatch.Stretch(8, 8, 8, 8);
  b->normalImage = &normalSwatch.AddImage(palette::panel).Circle();

  Node& selected = button.AddChild("Selected");
  selected.At({0.5f, 0}, {0, 14 + kSize * 0.5f}, {kSize, kSize});
  selected.AddImage(palette::primary).Circle();
  Node& gap = selected.AddChild("Gap");
  gap.Stretch(9, 9, 9, 9);
  gap.AddImage(palette::panel).Circle();
  Node& selectedSwatch = selected.AddChild("Swatch");
  selectedSwatch.Stretch(16, 16, 16, 16);
  b->selectedImage = &selectedSwatch.AddImage(palette::panel).Circle();

  Node& arrow = button.AddChild("Arrow");
  arrow.At({0.5f, 1}, {0, -2}, {44, 26}, {0.5f, 1});
  arrow.AddImage(palette::primary).Polygon({{0.5f, 0}, {1, 1}, {0, 1}});

  // Returning the unique_ptr doesn't move the object on the heap, so the pointer in the click
  // handler holds for as long as the caller keeps the control.
  BrushButtonControl* raw = b.get();
  button.AddButton([raw] {
    try {
      raw->onClickBrushButton();
    } catch (const std::exception& e) {
      Log(std::string("[BrushButtonControl][onClickBrushButton] Exception occurred: ") + e.what());
    }
  });
  b->buttonObj = &button;
  b->normalObj = &normal;
  b->selectedObj = &selected;
  b->selectedArrowObj = &arrow;
  b->CheckButtonStatus();
  return b;
}

void BrushButtonControl::CheckButtonStatus() {
  const bool selected = brushButtonState == BrushButtonState::Selected;
  Show(normalObj, !selected);
  Show(selectedObj, selected);
  Show(selectedArrowObj, selected);
}

// Both swatches are coloured, the hidden one too, so a later change of state needs no recolouring.
void BrushButtonControl::SetButtonColor(Color newColor) {
  if (normalImage) normalImage->color = newColor;
  if (selectedImage) selectedImage->color = newColor;
}

void BrushButtonControl::onClickBrushButton() {
  // A click on the selected button stops here, which spares a rebuild of the palette.
  if (brushButtonState == BrushButtonState::Selected) return;
  ProfileManager::SelectBrushChoosingItem(brushType, brushIndex);
  ProfileManager::ChangeOnboardingFromBrushToColorSelecting();
}

void BrushButtonControl::SelectCurrentBrush() {
  brushButtonState = BrushButtonState::Selected;
  CheckButtonStatus();
}

void BrushButtonControl::UnselectCurrentBrush() {
  brushButtonState = BrushButtonState::Normal;
  CheckButtonStatus();
}

}  // namespace quorvel
