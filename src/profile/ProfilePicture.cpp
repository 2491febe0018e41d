/*
 * Builds the widgets of one picture copy and moves them between holders. Create makes a root node
 * that the copy itself owns and records each region's images by class and index.
 * SetupProfilePicture hands that node to a holder, after which the tree owns it and node_ is only
 * a borrowed pointer. Destroy removes the widgets from whichever owner has them; the destructor
 * frees only a copy that was never placed.
 */
#include "profile/ProfilePicture.h"

#include <algorithm>
#include <string>

#include "platform/Image.h"
#include "platform/Node.h"
#include "profile/ProfilePictureArt.h"

namespace quorvel {
namespace {

// A shape as a node in picture units, its top-left at the shape's box.
void AddShape(Node& picture, const PictureShape& s, size_t i, Image*& image) {
  const Rect b = s.Bounds();
  Node& n = picture.AddChild("Shape" + std::to_string(i));
  n.At({0, 0}, {b.x, b.y}, {b.w, b.h}, {0, 0});
  // A paintable shape starts white and its own color is ignored.
  Image& img = n.AddImage(s.paintable() ? Color{1, 1, 1, 1} : s.color);
  switch (s.kind) {
    case PictureShapeKind::Ellipse:
      img.Circle();
      break;
    case PictureShapeKind::Ring:
      // The ring wants its band as a fraction of the larger radius: 1.5 on a radius of 19 gives
      // about 0.08.
      img.Ring(s.thickness / std::max(s.radius.x, s.radius.y));
      break;
    case PictureShapeKind::Rect:
      if (s.corner > 0) img.RoundedRect(s.corner);
      break;
    case PictureShapeKind::Polygon: {
      std::vector<Vec2> pts;
      pts.reserve(s.points.size());
      // Corners become fractions of the bounding box: x = 30 in a box from 20, 40 wide, gives
      // 0.25. A box without width or height gives 0 instead of dividing by zero.
      for (const Vec2& p : s.points)
        pts.push_back({b.w > 0 ? (p.x - b.x) / b.w : 0, b.h > 0 ? (p.y - b.y) / b.h : 0});
      img.Polygon(std::move(pts));
      break;
    }
  }
  image = &img;
}

}  // namespace

std::unique_ptr<ProfilePicture> ProfilePicture::Create(const ProfilePictureArt& art, int pictureIndex) {
  std::unique_ptr<ProfilePicture> p(new ProfilePicture());
  p->pictureIndex_ = pictureIndex;
  p->unplaced_ = std::make_unique<Node>("ProfilePicture");
  p->node_ = p->unplaced_.get();
  p->node_->At({0.5f, 0.5f}, {0, 0}, art.size);
  // Sized before the loop, so shapes may name their regions in any order.
  for (int c = 0; c < 3; ++c) p->ColoringPart(c).resize(static_cast<size_t>(art.RegionCount(c)));
  for (size_t i = 0; i < art.shapes.size(); ++i) {
    const PictureShape& s = art.shapes[i];
    Image* image = nullptr;
    AddShape(*p->node_, s, i, image);
    if (s.paintable() && s.regionIndex >= 0) p->ColoringPart(s.regionClass)[static_cast<size_t>(s.regionIndex)].push_back(image);
  }
  return p;
}

ProfilePicture::~ProfilePicture() = default;

void ProfilePicture::SetupProfilePicture(Node& profileParent) {
  if (!node_) return;
  // A copy that is already placed is detached first, so a second call moves it to the new holder.
  std::unique_ptr<Node> own = unplaced_ ? std::move(unplaced_) : (node_->parent() ? node_->parent()->Detach(node_) : nullptr);
  if (!own) return;
  Node& n = profileParent.AddChild(std::move(own));
  const Vec2 box = n.rect.sizeDelta, holder = profileParent.size();
  // The smaller ratio keeps the whole picture inside: 100 by 100 in a 200 by 150 holder scales by
  // 1.5.
  const float s = box.x > 0 && box.y > 0 ? std::min(holder.x / box.x, holder.y / box.y) : 1.0f;
  n.rect.anchorMin = n.rect.anchorMax = n.rect.pivot = {0.5f, 0.5f};
  n.rect.anchoredPosition = {0, 0};
  n.rect.scale = {s, s};
}

void ProfilePicture::Destroy() {
  if (unplaced_) {
    unplaced_.reset();
  } else if (node_ && node_->parent()) {
    node_->parent()->DestroyChild(node_);
  }
  node_ = nullptr;
  // The images went with the node, so these pointers must not outlive it.
  for (int c = 0; c < 3; ++c) ColoringPart(c).clear();
}

ProfilePicture::Regions& ProfilePicture::ColoringPart(int colorType) {
  return colorType == 0 ? ColoringPart_S : (colorType == 1 ? ColoringPart_M : ColoringPart_L);
}

}  // namespace quorvel
