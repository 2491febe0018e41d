#pragma once
// One cell's view: a rounded colour square with a small gap around it, the selecting
// marker, and the layer of removal pieces the square bursts into when its line clears.
// The view owns its node while it is out of the tree; once attached, the tree does.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "board/PuzzleCell.h"
#include "boardview/PooledObject.h"
#include "platform/base/Geometry.h"
#include "platform/Task.h"

namespace quorvel {

class Animator;
class Image;
class Node;

class ColorCell {
 public:
  static constexpr Vec2 originalCellSize{1, 1};
  static constexpr Vec2 selectingCellSize{0.8f, 0.8f};
  static constexpr int kPieceCount = 9;           // a 3 x 3 split of the square
  static constexpr float kBurstSeconds = 0.55f;   // "Correct": pieces fly out and fade
  static constexpr float kShakeSeconds = 0.36f;   // "Wrong"
  static constexpr float kShakeShare = 0.12f;     // swing, as a share of the cell's side
  static constexpr float kWrongTintPeak = 0.7f;   // the red flush's opacity at its start
  static constexpr Color kWrongTint = Color::RGB(0xE0402A);

  // Builds the view's nodes, out of any tree.
  explicit ColorCell(std::string name);
  ~ColorCell();
  ColorCell(const ColorCell&) = delete;
  ColorCell& operator=(const ColorCell&) = delete;

  Node& node() const { return *node_; }
  const std::string& name() const;
  // Moves the view's node under parent, from wherever it is.
  void AttachTo(Node& parent);
  void DetachFromParent();

  // The view's size; the gap, corners, marker and pieces follow it.
  void Resize(Vec2 size);
  ColorCell& SetupCell(const PuzzleCell& cInfo, int pX, int pY);
  // The colour the square and its pieces are drawn in (the cell's own, or the
  // colour-vision assist's); the cell's colour itself stays.
  void Paint(PackedColor drawn);
  void SetNewPosition(int pX, int pY);
  void EnableLineSelecting();
  void DisableLineSelecting();
  // The square bursts into its pieces.
  void Correct();
  // A short shake; the view stays where it is.
  void Wrong();
  // Off: back to the idle look (square shown and still, no marker, pieces home).
  void SetRecycling(bool isRecycling);

  Node& lineSelectingObj() const { return *lineSelectingObj_; }
  Node& cellDisappearAnimCanvasObj() const { return *cellDisappearAnimCanvasObj_; }
  Node& cellImageObj() const { return *cellImageObj_; }
  Image& cellImage() const { return *cellImage_; }
  Node& wrongTintObj() const { return *wrongTintObj_; }
  const std::array<Image*, kPieceCount>& cellDisappearAnimImages() const { return pieceImages_; }
  Node& piece(int i) const { return *pieces_[static_cast<size_t>(i)]; }
  // The part that shakes (the square and the marker).
  Node& body() const { return *body_; }
  const PuzzleCell& cellInfo() const { return cellInfo_; }
  Animator& anim() const { return *anim_; }
  int32_t posX() const { return posX_; }
  int32_t posY() const { return posY_; }

  PooledObject pooledObject;
  // The name the board knows this view by while it is on the board or leaving it.
  int32_t viewId = -1;
  // The running fall and removal of this view (tasks owned by its node).
  TaskHandle fallTask;
  TaskHandle removalTask;

 private:
  void ApplyBurst(float t);
  void ApplyShake(float t);
  void ResetPieces();

  std::unique_ptr<Node> detached_;  // the node while it is out of any tree
  Node* node_ = nullptr;
  Node* body_ = nullptr;
  Node* shadow_ = nullptr;
  Node* cellImageObj_ = nullptr;
  Image* cellImage_ = nullptr;
  Node* wrongTintObj_ = nullptr;
  Image* wrongTintImage_ = nullptr;
  Node* lineSelectingObj_ = nullptr;
  Node* cellDisappearAnimCanvasObj_ = nullptr;
  std::array<Node*, kPieceCount> pieces_{};
  std::array<Image*, kPieceCount> pieceImages_{};
  std::array<Vec2, kPieceCount> pieceHome_{};
  Animator* anim_ = nullptr;
  PuzzleCell cellInfo_;
  int32_t posX_ = -1;
  int32_t posY_ = -1;
  float side_ = 100;  // the view's shorter side
};

}  // namespace quorvel
