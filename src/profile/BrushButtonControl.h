#pragma once
// One region button of the colouring panel: a swatch of the region's current
// colour; the selected one is raised, ringed and has an arrow under it.
#include <cstdint>
#include <memory>

#include "data/ColorType.h"
#include "platform/base/Geometry.h"
#include "profile/BrushButtonState.h"

namespace quorvel {

class Node;
class Image;

class BrushButtonControl {
 public:
  static constexpr float kSize = 128;

  BrushType brushType = BrushType::S;
  std::int32_t brushIndex = 0;
  BrushButtonState brushButtonState = BrushButtonState::Normal;
  Node* buttonObj = nullptr;
  Node* normalObj = nullptr;
  Node* selectedObj = nullptr;
  Node* selectedArrowObj = nullptr;
  Image* normalImage = nullptr;
  Image* selectedImage = nullptr;

  // The button's widgets as a child of parent, named "Brush" + class letter + index
  // ("BrushS0"), centred at pos from the parent's top-left.
  static std::unique_ptr<BrushButtonControl> Build(Node& parent, BrushType type, int index, Vec2 pos);

  void CheckButtonStatus();
  void SetButtonColor(Color newColor);
  void onClickBrushButton();
  void SelectCurrentBrush();
  void UnselectCurrentBrush();
};

}  // namespace quorvel
