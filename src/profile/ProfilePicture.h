#pragma once
// A shown copy of a profile picture: its widget tree and, per size class, the
// images of every paintable region (region k of class S is ColoringPart_S[k]; a
// region drawn with several shapes has several images, tinted together).
#include <memory>
#include <vector>

namespace quorvel {

class Node;
class Image;
struct ProfilePictureArt;

class ProfilePicture {
 public:
  using Regions = std::vector<std::vector<Image*>>;
  Regions ColoringPart_S;
  Regions ColoringPart_M;
  Regions ColoringPart_L;

  // Builds the copy's widgets (not yet in any tree) from the picture's shapes.
  static std::unique_ptr<ProfilePicture> Create(const ProfilePictureArt& art, int pictureIndex);
  ~ProfilePicture();

  // Makes the copy a child of the holder, centred, scaled to fill it.
  void SetupProfilePicture(Node& profileParent);
  // Removes the copy's widgets from the tree.
  void Destroy();

  // 0 = S, 1 = M, 2 = L.
  Regions& ColoringPart(int colorType);
  int pictureIndex() const { return pictureIndex_; }
  Node* node() const { return node_; }

 private:
  ProfilePicture() = default;
  std::unique_ptr<Node> unplaced_;
  Node* node_ = nullptr;
  int pictureIndex_ = -1;
};

}  // namespace quorvel
