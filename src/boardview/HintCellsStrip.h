#pragma once
// The hint display between the top bar and the board: a caption naming the line
// length and a row of hint cells whose fills take the hinted line's colours.
#include <cstddef>
#include <vector>

#include "board/LayoutLimits.h"
#include "board/PackedColor.h"

namespace quorvel {

class Image;
class Node;
class Text;

class HintCellsStrip {
 public:
  static constexpr float kHeight = LayoutLimits::kHintStripHeight;
  static constexpr float kCellSide = 96;
  static constexpr float kCellGap = 14;
  static constexpr float kCaptionHeight = 56;
  // Hint cells made up front; longer lines add more.
  static constexpr int kInitialCells = 6;

  // Adds the strip's node ("HintCells") to parent, which must outlive the strip.
  explicit HintCellsStrip(Node& parent);
  ~HintCellsStrip();
  HintCellsStrip(const HintCellsStrip&) = delete;
  HintCellsStrip& operator=(const HintCellsStrip&) = delete;

  // Places the strip `top` units below the parent's top edge.
  void Place(float top);
  // Sizes the shown cells again for the strip's current width (after it was moved).
  void Rearrange() { Arrange(shown_); }

  // Fills hidden; the first lineLength hint cells shown; the caption names the length.
  void initializeGameViewHintCells(int lineLength);
  // Colours one fill and shows it.
  void SetHintCellFillColor(int hintCell, PackedColor color);
  void HideHintCells();
  void ShowHintCellFills();

  Node& gamingViewHintCellsObj() const { return *root_; }
  Text& gamingViewHintCellsText() const { return *caption_; }
  int cellCount() const { return static_cast<int>(cells_.size()); }
  Node& hintCell(int i) const { return *cells_[static_cast<size_t>(i)]; }
  Node& gamingViewHintCellFillsObj(int i) const { return *fills_[static_cast<size_t>(i)]; }
  Image& gamingViewHintCellFillsImage(int i) const { return *fillImages_[static_cast<size_t>(i)]; }

 private:
  void EnsureCells(int count);
  void ShowCells(int shown);
  void Arrange(int shown);

  Node& parent_;
  Node* root_ = nullptr;
  Node* row_ = nullptr;
  Text* caption_ = nullptr;
  std::vector<Node*> cells_;
  std::vector<Node*> fills_;
  std::vector<Image*> fillImages_;
  int shown_ = 0;
};

}  // namespace quorvel
