#include "profile/ProfileSelectingCell.h"

#include <exception>
#include <string>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "profile/ProfileManager.h"
#include "profile/ProfilePicture.h"
#include "state/SaveManager.h"

namespace quorvel {

std::unique_ptr<ProfileSelectingCell> ProfileSelectingCell::Build(Node& grid, int position) {
  auto cell = std::make_unique<ProfileSelectingCell>();
  // Four a row, 240 units apart across and 256 down, 22 units of margin around the grid.
  const float x = 20 + 240.0f * static_cast<float>(position % 4) + 120;
  const float y = 22 + 256.0f * static_cast<float>(position / 4) + 128;
  Node& n = grid.AddChild("Cell" + std::to_string(position));
  n.At({0, 0}, {x, y}, {kSize, kSize});
  // Only the strip that peeks out below the card: a shadow the card's size would
  // blend every pixel under the card for nothing.
  Node& shadow = n.AddChild("Shadow");
  shadow.At({0.5f, 1}, {0, 8}, {kSize - 12, 96}, {0.5f, 1});
  shadow.AddImage(palette::shadow).RoundedRect(40);
  // The selected mark: a yellow frame behind the card and a green tick over its corner.
  Node& mark = n.AddChild("Selected");
  mark.Stretch(-12, -12, -12, -12);
  mark.AddImage(palette::primary).RoundedRect(50);
  Node& card = n.AddChild("Card");
  card.Stretch();
  card.AddImage(palette::background).RoundedRect(40);
  Node& holder = n.AddChild("Picture");
  holder.Stretch(16, 16, 16, 16);
  Node& tick = n.AddChild("Tick");
  tick.At({1, 0}, {-14, 14}, {72, 72});
  tick.AddImage(palette::success).Circle();
  Node& tickMark = tick.AddChild("Mark");
  tickMark.Stretch(16, 18, 16, 18);
  tickMark.AddImage(palette::panel).Polygon({{0, 0.55f}, {0.18f, 0.35f}, {0.4f, 0.6f}, {0.82f, 0}, {1, 0.2f}, {0.4f, 1}});
  tick.SetActive(false);
  cell->selectedTickObj = &tick;
  mark.SetActive(false);
  ProfileSelectingCell* raw = cell.get();
  n.AddButton([raw] {
    try {
      raw->onClickCell();
    } catch (const std::exception& e) {
      Log(std::string("[ProfileSelectingCell][onClickCell] Exception occurred: ") + e.what());
    }
  });
  cell->cellObj = &n;
  cell->profileSelectedImageObj = &mark;
  cell->profilePictureParentTransform = &holder;
  return cell;
}

ProfileSelectingCell::~ProfileSelectingCell() = default;

void ProfileSelectingCell::SetupCell(int pIndex, std::unique_ptr<ProfilePicture> pObj) {
  if (cellObj) cellObj->rect.scale = {1, 1};
  profileIndex = pIndex;
  profilePictureObj = std::move(pObj);
}

void ProfileSelectingCell::onClickCell() {
  if (profileIndex >= 0) ProfileManager::SelectProfile(profileIndex);
}

void ProfileSelectingCell::UpdateCellSelectStatus() {
  const bool selected = profileIndex == SaveManager::ProfilePictureIndex();
  if (profileSelectedImageObj) profileSelectedImageObj->SetActive(selected);
  if (selectedTickObj) selectedTickObj->SetActive(selected);
}

}  // namespace quorvel
