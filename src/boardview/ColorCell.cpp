#include "boardview/ColorCell.h"

#include <algorithm>
#include <cmath>

#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Tween.h"

namespace quorvel {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kGapShare = 0.05f;     // of the shorter side, on each side of the square
constexpr float kCornerShare = 0.2f;   // corner radius, of the square's side
constexpr float kShadowDrop = 0.035f;  // of the shorter side
// The soft shadow as it looks on the game view's background, but opaque: the renderer
// copies solid pixels and has to blend see-through ones.
constexpr Color kShadowColor = Color::RGB(0xE6DFD5);
constexpr float kMarkerShare = 0.3f;   // the marker's dot, of the shorter side
constexpr float kPieceFill = 0.9f;     // a piece's share of its third of the square

// Where each piece heads, away from the centre. Pieces do not spin: a turned shape is
// drawn from triangles every frame, an upright one from a cached sprite.
constexpr std::array<Vec2, ColorCell::kPieceCount> kFlights{{
    {-0.71f, -0.71f}, {0.0f, -1.0f}, {0.71f, -0.71f},
    {-1.0f, 0.0f},    {0.0f, -0.45f}, {1.0f, 0.0f},
    {-0.71f, 0.71f},  {0.0f, 1.0f},  {0.71f, 0.71f},
}};

Color CellColor(PackedColor c) {
  return Color::Bytes(c.r, c.g, c.b, c.a);
}

}  // namespace

ColorCell::ColorCell(std::string name) {
  detached_ = std::make_unique<Node>(std::move(name));
  node_ = detached_.get();
  node_->At({0, 1}, {0, 0}, {100, 100});
  anim_ = &node_->AddAnimator();

  body_ = &node_->AddChild("Body");
  body_->Stretch();
  // A soft drop under the square keeps pale colours apart from the board.
  shadow_ = &body_->AddChild("Shadow");
  shadow_->AddImage(kShadowColor).RoundedRect(16);
  cellImageObj_ = &body_->AddChild("CellImage");
  cellImage_ = &cellImageObj_->AddImage(Color{1, 1, 1, 0});
  cellImage_->RoundedRect(16);
  // A wrong selection flushes the square red while it shakes.
  wrongTintObj_ = &cellImageObj_->AddChild("WrongTint");
  wrongTintObj_->Stretch();
  wrongTintImage_ = &wrongTintObj_->AddImage(kWrongTint);
  wrongTintImage_->RoundedRect(16);
  wrongTintObj_->SetActive(false);

  lineSelectingObj_ = &body_->AddChild("LineSelecting");
  lineSelectingObj_->At({0.5f, 0.5f}, {0, 0}, {40, 40});
  Node& halo = lineSelectingObj_->AddChild("Halo");
  halo.Stretch(-6, -6, -6, -6);
  // Dark enough to ring the white dot on the palest colours too.
  halo.AddImage(palette::text.WithAlpha(0.3f)).Circle();
  Node& dot = lineSelectingObj_->AddChild("Dot");
  dot.Stretch();
  dot.AddImage(palette::panel).Circle();
  lineSelectingObj_->SetActive(false);

  cellDisappearAnimCanvasObj_ = &node_->AddChild("CellDisappearAnim");
  cellDisappearAnimCanvasObj_->Stretch();
  for (int i = 0; i < kPieceCount; ++i) {
    Node& p = cellDisappearAnimCanvasObj_->AddChild("Piece" + std::to_string(i));
    pieces_[static_cast<size_t>(i)] = &p;
    pieceImages_[static_cast<size_t>(i)] = &p.AddImage(Color{1, 1, 1, 0}).RoundedRect(4);
  }
  cellDisappearAnimCanvasObj_->SetActive(false);

  anim_->OnTrigger("Correct", [this](Node&) {
    body_->SetActive(false);
    return Tween(kBurstSeconds, [this](float t) { ApplyBurst(t); });
  });
  anim_->OnTrigger("Wrong", [this](Node&) { return Tween(kShakeSeconds, [this](float t) { ApplyShake(t); }); });
  Resize({100, 100});
}

ColorCell::~ColorCell() {
  // Tasks end while the node is whole: a fall that ends puts the view at its target.
  node_->StopAllTasks();
  if (!detached_ && node_->parent()) node_->parent()->DestroyChild(node_);
}

const std::string& ColorCell::name() const { return node_->name(); }

void ColorCell::AttachTo(Node& parent) {
  std::unique_ptr<Node> own = detached_ ? std::move(detached_) : nullptr;
  if (!own && node_->parent()) {
    if (node_->parent() == &parent) return;
    own = node_->parent()->Detach(node_);
  }
  if (own) parent.AddChild(std::move(own));
}

void ColorCell::DetachFromParent() {
  if (!detached_ && node_->parent()) detached_ = node_->parent()->Detach(node_);
}

void ColorCell::Resize(Vec2 size) {
  node_->Size(size);
  side_ = std::max(1.0f, std::min(size.x, size.y));
  const float gap = side_ * kGapShare;
  cellImageObj_->Stretch(gap, gap, gap, gap);
  const float inner = side_ - 2 * gap;
  cellImage_->cornerRadius = inner * kCornerShare;
  wrongTintImage_->cornerRadius = inner * kCornerShare;
  // Only a strip as high as the corners, peeking out below the square: a shadow the
  // size of the square would blend every pixel under it for nothing.
  const float radius = inner * kCornerShare;
  shadow_->rect.anchorMin = {0, 1};
  shadow_->rect.anchorMax = {1, 1};
  shadow_->rect.pivot = {0.5f, 1};
  shadow_->rect.anchoredPosition = {0, -gap + side_ * kShadowDrop};
  shadow_->rect.sizeDelta = {-2 * gap, 2 * radius};
  shadow_->image()->cornerRadius = radius;
  const float marker = side_ * kMarkerShare;
  lineSelectingObj_->Size({marker, marker});
  lineSelectingObj_->Find("Halo")->Stretch(-marker * 0.18f, -marker * 0.18f, -marker * 0.18f, -marker * 0.18f);
  const float third = inner / 3;
  for (int i = 0; i < kPieceCount; ++i) {
    const size_t k = static_cast<size_t>(i);
    pieceHome_[k] = {(static_cast<float>(i % 3) - 1) * third, (static_cast<float>(i / 3) - 1) * third};
    pieces_[k]->At({0.5f, 0.5f}, pieceHome_[k], {third * kPieceFill, third * kPieceFill});
    pieceImages_[k]->cornerRadius = third * kPieceFill * kCornerShare;
  }
}

ColorCell& ColorCell::SetupCell(const PuzzleCell& cInfo, int pX, int pY) {
  cellDisappearAnimCanvasObj_->SetActive(false);
  cellInfo_ = cInfo;
  cellImageObj_->SetActive(cInfo.innerIndex != -1);
  shadow_->SetActive(cInfo.innerIndex != -1);
  Paint(cInfo.color);
  node_->rect.scale = originalCellSize;
  posX_ = pX;
  posY_ = pY;
  return *this;
}

void ColorCell::Paint(PackedColor drawn) {
  const Color color = CellColor(drawn);
  cellImage_->color = color;
  for (Image* piece : pieceImages_) piece->color = color;
}

void ColorCell::SetNewPosition(int pX, int pY) {
  posX_ = pX;
  posY_ = pY;
}

void ColorCell::EnableLineSelecting() {
  lineSelectingObj_->SetActive(true);
  node_->rect.scale = selectingCellSize;
}

void ColorCell::DisableLineSelecting() {
  lineSelectingObj_->SetActive(false);
  node_->rect.scale = originalCellSize;
}

void ColorCell::Correct() {
  SetRecycling(true);
  cellDisappearAnimCanvasObj_->SetActive(true);
  anim_->SetTrigger("Correct");
}

void ColorCell::Wrong() { anim_->SetTrigger("Wrong"); }

void ColorCell::SetRecycling(bool isRecycling) {
  anim_->SetBool("isRecycling", isRecycling);
  if (isRecycling) return;
  body_->SetActive(true);
  body_->rect.anchoredPosition = {0, 0};
  wrongTintObj_->SetActive(false);
  lineSelectingObj_->SetActive(false);
  cellDisappearAnimCanvasObj_->SetActive(false);
  ResetPieces();
}

void ColorCell::ResetPieces() {
  for (int i = 0; i < kPieceCount; ++i) {
    const size_t k = static_cast<size_t>(i);
    pieces_[k]->rect.anchoredPosition = pieceHome_[k];
    pieces_[k]->alpha = 1;
  }
}

void ColorCell::ApplyBurst(float t) {
  // Out fast and slowing, a little pull downward, fading over the second half.
  const float travel = ApplyEase(Ease::OutCubic, t) * side_ * 0.75f;
  const float drop = t * t * side_ * 0.35f;
  const float alpha = 1 - Clamp01((t - 0.35f) / 0.65f);
  for (int i = 0; i < kPieceCount; ++i) {
    const size_t k = static_cast<size_t>(i);
    const Vec2 d = kFlights[k];
    pieces_[k]->rect.anchoredPosition = {pieceHome_[k].x + d.x * travel, pieceHome_[k].y + d.y * travel + drop};
    pieces_[k]->alpha = alpha;
  }
}

void ColorCell::ApplyShake(float t) {
  // Three swings that die away, back at rest when t reaches 1.
  const float amplitude = side_ * kShakeShare * (1 - t);
  body_->rect.anchoredPosition = {amplitude * std::sin(t * 3 * 2 * kPi), 0};
  // Red at once, fading out with the swings.
  wrongTintObj_->SetActive(t < 1);
  wrongTintObj_->alpha = kWrongTintPeak * (1 - t);
}

}  // namespace quorvel
