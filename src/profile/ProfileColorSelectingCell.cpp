/*
 * A palette cell whose node tree changes owner as it is shown and put away. While the cell is
 * loose, detached_ owns the root; once attached, the parent node owns it, and node_ points to it
 * in both states. SetupCell gives the cell its colour and makes it clickable, since a negative
 * index ignores clicks.
 */
#include "profile/ProfileColorSelectingCell.h"

#include <exception>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "profile/ProfileManager.h"
#include "services/ColourAssistSetting.h"

namespace quorvel {

ProfileColorSelectingCell::ProfileColorSelectingCell(std::string name) {
  detached_ = std::make_unique<Node>(std::move(name));
  node_ = detached_.get();
  node_->At({0, 0}, {0, 0}, {kSize, kSize});
  Node& mark = node_->AddChild("Selected");
  mark.Stretch();
  mark.AddImage(palette::text).Ring(0.09f);
  Node& swatch = node_->AddChild("Swatch");
  swatch.Stretch(16, 16, 16, 16);
  colorSelectingCellImage = &swatch.AddImage(palette::panel).Circle();
  Node& rim = node_->AddChild("Rim");
  rim.Stretch(16, 16, 16, 16);
  rim.AddImage(palette::text.WithAlpha(0.12f)).Ring(0.04f);
  colorSelectedImageObj = &mark;
  mark.SetActive(false);
  node_->AddButton([this] {
    try {
      onClickCell();
    } catch (const std::exception& e) {
      Log(std::string("[ProfileColorSelectingCell][onClickCell] Exception occurred: ") + e.what());
    }
  });
}

// Defined here because unique_ptr needs the full Node type to delete it, and the header only
// declares Node.
ProfileColorSelectingCell::~ProfileColorSelectingCell() = default;

const std::string& ProfileColorSelectingCell::name() const { return node_->name(); }

// A loose root is handed over directly, and one under another parent is detached first. If it is
// already under this parent nothing changes, so its place among the children stays.
void ProfileColorSelectingCell::AttachTo(Node& parent) {
  std::unique_ptr<Node> own = detached_ ? std::move(detached_) : nullptr;
  if (!own && node_->parent()) {
    if (node_->parent() == &parent) return;
    own = node_->parent()->Detach(node_);
  }
  if (own) parent.AddChild(std::move(own));
}

void ProfileColorSelectingCell::DetachFromParent() {
  if (!detached_ && node_->parent()) detached_ = node_->parent()->Detach(node_);
}

ProfileColorSelectingCell& ProfileColorSelectingCell::SetupCell(ColorType cType, std::int32_t cIndex) {
  node_->rect.scale = {1, 1};
  colorType = cType;
  colorIndex = cIndex;
  // A colour index outside the palette is drawn in the locked colour instead of failing.
  if (colorSelectingCellImage) colorSelectingCellImage->color = ColourAssistSetting::Drawn(ProfileManager::PaletteColor(static_cast<int>(cType), cIndex).value_or(palette::locked));
  return *this;
}

void ProfileColorSelectingCell::onClickCell() {
  if (colorIndex >= 0) ProfileManager::SelectColor(this, colorType, colorIndex);
}

void ProfileColorSelectingCell::SetCellSelectStatus(bool isSelected) {
  if (colorSelectedImageObj) colorSelectedImageObj->SetActive(isSelected);
}

}  // namespace quorvel
