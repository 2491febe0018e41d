/*
 * Defines the list constructor, which copies the given settings in its member initialiser.
 */
#include "state/AllProfilePictureColorSetting.h"

namespace quorvel {

AllProfilePictureColorSetting::AllProfilePictureColorSetting(
    const std::vector<ProfilePictureColorSetting>& profileColorSetting)
    : profileColorSetting(profileColorSetting) {}

}  // namespace quorvel
