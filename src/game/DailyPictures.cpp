/*
 * Draws leaderboard pictures into row holders and turns colour settings into text and back. Show
 * clears the slot, loads or reuses the art, creates a picture and paints its S, M and L regions
 * from the decoded palette indices. The slot number ties a picture to its row, and shown_ owns it
 * until Hide, the next Show or the destructor.
 */
#include "game/DailyPictures.h"

#include <sstream>

#include "data/GlobalValue.h"
#include "platform/Image.h"
#include "profile/ProfileManager.h"
#include "profile/ProfilePicture.h"
#include "profile/ProfilePictureFile.h"

namespace quorvel {
namespace {

// One bad item voids the whole part: "1,x,3" gives an empty list. The limit of four digits keeps
// std::stoi from overflowing.
std::vector<int> Numbers(const std::string& part) {
  std::vector<int> out;
  std::stringstream in(part);
  for (std::string n; std::getline(in, n, ',');) {
    if (n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != std::string::npos) return {};
    out.push_back(std::stoi(n));
  }
  return out;
}

std::string Joined(const std::vector<int>& v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + std::to_string(v[i]);
  return out;
}

}  // namespace

DailyPictures::DailyPictures() = default;
DailyPictures::~DailyPictures() {
  for (auto& p : shown_)
    if (p) p->Destroy();
}

std::string DailyPictures::Encode(const ProfilePictureColorSetting& c) {
  return Joined(c.colorSetting_S) + "|" + Joined(c.colorSetting_M) + "|" + Joined(c.colorSetting_L);
}

// "1,2|x|6" gives S {1,2}, M empty and L {6}; a fourth part is not read.
ProfilePictureColorSetting DailyPictures::Decode(const std::string& text) {
  ProfilePictureColorSetting c;
  std::vector<std::vector<int>*> parts{&c.colorSetting_S, &c.colorSetting_M, &c.colorSetting_L};
  std::stringstream in(text);
  size_t i = 0;
  for (std::string part; i < parts.size() && std::getline(in, part, '|'); ++i) *parts[i] = Numbers(part);
  return c;
}

const ProfilePictureArt* DailyPictures::ArtOf(int index) {
  if (index < 0 || index >= GlobalValue::profileCount) return nullptr;
  auto it = arts_.find(index);
  // Art is loaded once per index. Adding to a std::map leaves earlier entries in place, so
  // pointers returned before stay valid.
  if (it == arts_.end()) it = arts_.emplace(index, ProfilePictureFile::Load(index)).first;
  return &it->second;
}

void DailyPictures::Hide(size_t slot) {
  if (slot < shown_.size() && shown_[slot]) {
    shown_[slot]->Destroy();
    shown_[slot].reset();
  }
}

void DailyPictures::Show(size_t slot, Node& holder, int index, const std::string& colours) {
  // Cleared before the checks, so an index without art leaves the row empty instead of showing the
  // previous picture.
  Hide(slot);
  const ProfilePictureArt* art = ArtOf(index);
  if (!art) return;
  if (shown_.size() <= slot) shown_.resize(slot + 1);
  shown_[slot] = ProfilePicture::Create(*art, index);
  if (!shown_[slot]) return;
  shown_[slot]->SetupProfilePicture(holder);
  const ProfilePictureColorSetting setting = Decode(colours);
  const std::vector<int>* byClass[] = {&setting.colorSetting_S, &setting.colorSetting_M, &setting.colorSetting_L};
  for (int c = 0; c < 3; ++c) {
    ProfilePicture::Regions& regions = shown_[slot]->ColoringPart(c);
    // The shorter list sets the end; an index without a palette colour is skipped without shifting
    // the ones after it.
    for (size_t k = 0; k < regions.size() && k < byClass[c]->size(); ++k) {
      const std::optional<Color> colour = ProfileManager::PaletteColor(c, (*byClass[c])[k]);
      if (!colour) continue;
      for (Image* image : regions[k])
        if (image) image->color = *colour;
    }
  }
}

}  // namespace quorvel
