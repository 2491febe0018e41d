#pragma once
// The profile pictures of the daily leaderboard, drawn from their index and the
// colours their players painted them with. Colours travel as the colour indices of the
// S, M and L regions: "1,2,3|4,5|6".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/ProfilePictureColorSetting.h"
#include "profile/ProfilePictureArt.h"

namespace quorvel {

class Node;
class ProfilePicture;

class DailyPictures {
 public:
  DailyPictures();
  ~DailyPictures();
  DailyPictures(const DailyPictures&) = delete;
  DailyPictures& operator=(const DailyPictures&) = delete;

  static std::string Encode(const ProfilePictureColorSetting& colours);
  // Unknown or malformed parts leave their regions in the picture's own colours.
  static ProfilePictureColorSetting Decode(const std::string& text);

  // Shows picture `index` in holder (slot: the holder's row), replacing the one before.
  void Show(size_t slot, Node& holder, int index, const std::string& colours);
  void Hide(size_t slot);

 private:
  const ProfilePictureArt* ArtOf(int index);

  std::map<int, ProfilePictureArt> arts_;
  std::vector<std::unique_ptr<ProfilePicture>> shown_;
};

}  // namespace quorvel
