#pragma once
// One unlocked picture on the selection panel: a white card with the picture and
// the selected mark (a yellow frame and a tick).
#include <memory>

#include "platform/base/Geometry.h"

namespace quorvel {

class Node;
class ProfilePicture;

class ProfileSelectingCell {
 public:
  static constexpr float kSize = 210;

  int profileIndex = -1;
  Node* cellObj = nullptr;
  Node* profileSelectedImageObj = nullptr;
  Node* selectedTickObj = nullptr;
  std::unique_ptr<ProfilePicture> profilePictureObj;
  Node* profilePictureParentTransform = nullptr;

  // The cell's widgets as a child of the grid, named "Cell" + number in the grid.
  static std::unique_ptr<ProfileSelectingCell> Build(Node& grid, int position);
  ~ProfileSelectingCell();

  void SetupCell(int pIndex, std::unique_ptr<ProfilePicture> pObj);
  void onClickCell();
  void UpdateCellSelectStatus();
};

}  // namespace quorvel
