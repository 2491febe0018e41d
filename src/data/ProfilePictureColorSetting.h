#pragma once
#include <vector>

#include "platform/base/Json.h"

namespace quorvel {

// The colour index (into the user colour pool of the same size class) of every
// region of one profile picture. An empty array: the picture has no region of that class.
class ProfilePictureColorSetting {
 public:
  std::vector<int> colorSetting_S;
  std::vector<int> colorSetting_M;
  std::vector<int> colorSetting_L;

  ProfilePictureColorSetting() = default;
  // Keeps its own copies of the arrays.
  ProfilePictureColorSetting(const std::vector<int>& colorSetting_S, const std::vector<int>& colorSetting_M,
                             const std::vector<int>& colorSetting_L);

  bool operator==(const ProfilePictureColorSetting&) const = default;
};

// JSON object with the three arrays in class order. Reading throws nlohmann::json::exception
// when an array or one of its elements is not what it should be, including numbers that are
// not whole or do not fit a signed 32-bit integer.
void to_json(Json& j, const ProfilePictureColorSetting& t);
void from_json(const Json& j, ProfilePictureColorSetting& t);

}  // namespace quorvel
