/*
 * Builds a caption and a row of cells as engine nodes under the parent, then reuses them for every
 * line length. A new length goes from initializeGameViewHintCells to ShowCells, which makes
 * missing cells in EnsureCells, hides the surplus, and has Arrange size the row. The cell, fill
 * and image lists run in parallel, so one index must mean the same cell in all three. Cells are
 * not removed when the line gets shorter; they go with the root node in the destructor.
 */
#include "boardview/HintCellsStrip.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>

#include "boardview/BoardServiceCalls.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "platform/Text.h"

namespace quorvel {
namespace {
constexpr float kSideMargin = 40;
constexpr float kFillInset = 9;
}  // namespace

HintCellsStrip::HintCellsStrip(Node& parent) : parent_(parent) {
  root_ = &parent_.AddChild("HintCells");
  Node& caption = root_->AddChild("Caption");
  caption.At({0.5f, 0}, {0, 6}, {1000, kCaptionHeight}, {0.5f, 0});
  caption_ = &caption.AddText("", 44, palette::secondary);
  caption_->Bold().AutoSize(24);
  row_ = &root_->AddChild("Row");
  row_->At({0.5f, 0}, {0, kCaptionHeight + 18}, {100, kCellSide}, {0.5f, 0});
  // Needs row_, which the cells hang from. Place must come before the first layout, because
  // Arrange reads the root's size.
  EnsureCells(kInitialCells);
  Place(0);
  initializeGameViewHintCells(0);
}

HintCellsStrip::~HintCellsStrip() { parent_.DestroyChild(root_); }

void HintCellsStrip::Place(float top) {
  root_->rect.anchorMin = {0, 0};
  root_->rect.anchorMax = {1, 0};
  root_->rect.pivot = {0.5f, 0};
  root_->rect.anchoredPosition = {0, top};
  root_->rect.sizeDelta = {0, kHeight};
}

void HintCellsStrip::EnsureCells(int count) {
  // A negative count also returns here, so the cast to size_t below cannot wrap round.
  if (count <= static_cast<int>(cells_.size())) return;
  // Room in all three lists first: once a cell's node exists, recording it must not
  // fail half-way, or the lists would disagree and be indexed past their ends.
  const size_t want = static_cast<size_t>(count);
  cells_.reserve(want);
  fills_.reserve(want);
  fillImages_.reserve(want);
  while (cells_.size() < want) {
    Node& cell = row_->AddChild("HintCell" + std::to_string(cells_.size()));
    Node* fill = nullptr;
    Image* fillImage = nullptr;
    try {
      cell.AddImage(palette::locked.WithAlpha(0.45f)).RoundedRect(22);
      fill = &cell.AddChild("Fill");
      fill->Stretch(kFillInset, kFillInset, kFillInset, kFillInset);
      fillImage = &fill->AddImage(palette::panel).RoundedRect(16);
      fill->SetActive(false);
    } catch (...) {
      // No list holds this cell yet, so without this it would stay in the row with nothing here
      // pointing at it.
      row_->DestroyChild(&cell);
      throw;
    }
    cells_.push_back(&cell);  // within the reserved room: cannot throw
    fills_.push_back(fill);
    fillImages_.push_back(fillImage);
  }
}

void HintCellsStrip::Arrange(int shown) {
  shown_ = shown;
  // A long line shrinks the cells to keep the row on screen.
  const float room = root_->size().x - 2 * kSideMargin;
  float side = kCellSide;
  // With room for 1000 units, ten cells get (1000 - 14 * 9) / 10 = 87.4 each, while six keep the
  // full 96, as they need only 646.
  if (shown > 0) side = std::min(kCellSide, (room - kCellGap * static_cast<float>(shown - 1)) / static_cast<float>(shown));
  // Room can be tiny or even negative in a narrow strip; the side still stays positive, though the
  // row may then be wider than the room.
  side = std::max(side, 8.0f);
  const float width = shown > 0 ? side * static_cast<float>(shown) + kCellGap * static_cast<float>(shown - 1) : 0;
  row_->Size({width, side});
  for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
    const float x = static_cast<float>(i) * (side + kCellGap);
    cells_[static_cast<size_t>(i)]->At({0, 0}, {x, 0}, {side, side}, {0, 0});
  }
}

void HintCellsStrip::initializeGameViewHintCells(int lineLength) {
  try {
    ShowCells(std::max(0, lineLength));
  } catch (const std::exception& e) {
    Log(std::string("[GameCanvasView][initializeGameViewHintCells] Exception occurred: ") + e.what());
  }
}

void HintCellsStrip::ShowCells(int shown) {
  try {
    EnsureCells(shown);
  } catch (const std::bad_alloc&) {
    shown = static_cast<int>(cells_.size());  // as many as there is memory for
  }
  for (size_t i = 0; i < cells_.size(); ++i) {
    fills_[i]->SetActive(false);
    cells_[i]->SetActive(static_cast<int>(i) < shown);
  }
  Arrange(shown);
  caption_->text = shown > 0 ? BoardServiceCalls::Localize("{0}-in-a-row", {std::to_string(shown)}) : "";
}

void HintCellsStrip::SetHintCellFillColor(int hintCell, PackedColor color) {
  if (hintCell < 0 || hintCell >= cellCount()) return;
  const size_t i = static_cast<size_t>(hintCell);
  fillImages_[i]->color = Color::Bytes(color.r, color.g, color.b, color.a);
  // Shown only after the colour is set, so the fill does not appear in its previous one.
  fills_[i]->SetActive(true);
}

void HintCellsStrip::HideHintCells() {
  for (Node* fill : fills_) fill->SetActive(false);
}

// Covers the fills of hidden cells too; each keeps the colour it was last given.
void HintCellsStrip::ShowHintCellFills() {
  for (Node* fill : fills_) fill->SetActive(true);
}

}  // namespace quorvel
