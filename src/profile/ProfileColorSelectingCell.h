#pragma once
// One colour of the colouring panel's palette: a round swatch, ringed when it is
// the selected region's current colour. Pooled: the palette takes cells from a
// SimpleObjectPool at every rebuild and returns them at the next.
#include <cstdint>
#include <memory>
#include <string>

#include "boardview/PooledObject.h"
#include "data/ColorType.h"

namespace quorvel {

class Node;
class Image;

class ProfileColorSelectingCell {
 public:
  static constexpr float kSize = 150;

  ColorType colorType = ColorType::S;
  std::int32_t colorIndex = -1;
  Node* colorSelectedImageObj = nullptr;
  Image* colorSelectingCellImage = nullptr;
  PooledObject pooledObject;

  // Builds the cell's widgets, out of any tree.
  explicit ProfileColorSelectingCell(std::string name);
  ~ProfileColorSelectingCell();
  ProfileColorSelectingCell(const ProfileColorSelectingCell&) = delete;
  ProfileColorSelectingCell& operator=(const ProfileColorSelectingCell&) = delete;

  ProfileColorSelectingCell& SetupCell(ColorType cType, std::int32_t cIndex);
  void onClickCell();
  void SetCellSelectStatus(bool isSelected);

  Node& node() const { return *node_; }
  const std::string& name() const;
  void AttachTo(Node& parent);
  void DetachFromParent();

 private:
  std::unique_ptr<Node> detached_;
  Node* node_ = nullptr;
};

}  // namespace quorvel
