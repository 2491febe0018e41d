#pragma once
#include <vector>

#include "data/ProfilePictureColorSetting.h"
#include "platform/base/Json.h"

namespace quorvel {

// The painted colours of every profile picture, entry p for picture p; stored as
// the JSON file "/SavedProfilePictureColorSettingData.txt".
class AllProfilePictureColorSetting {
 public:
  std::vector<ProfilePictureColorSetting> profileColorSetting;

  AllProfilePictureColorSetting() = default;
  // Copies every entry, so editing the record never reaches the caller's list
  // (in particular the read-only default table).
  explicit AllProfilePictureColorSetting(const std::vector<ProfilePictureColorSetting>& profileColorSetting);

  bool operator==(const AllProfilePictureColorSetting&) const = default;
};

QUORVEL_JSON_RECORD(AllProfilePictureColorSetting, profileColorSetting)

}  // namespace quorvel
