#pragma once
// A level's first-pass gift: its pack of pictures and colours is unlocked at once,
// then shown as a gift box the player taps open; the reward panel shows the first
// picture or, for a colours-only pack, the new colours by size class. Claiming it
// lets the level-completed panel open.
#include <array>
#include <functional>
#include <vector>

#include "platform/base/Json.h"

namespace quorvel {

class Node;
class ProfilePack;

struct GiftWidgets {
  Node* GiftCanvasObj = nullptr;
  Node* GiftCanvasLightBgObj = nullptr;
  Node* GiftCanvasGiftBoxObj = nullptr;
  Node* GiftCanvasTapTextObj = nullptr;
  Node* GiftCanvasExplosionObj = nullptr;
  Node* GiftCanvasRewardPanelObj = nullptr;
  Node* GiftCanvasRewardPanelProfileCanvasObj = nullptr;
  Node* GiftCanvasRewardPanelColorsCanvasObj = nullptr;
  // Where the reward picture goes (the profile pictures place it there).
  Node* GiftCanvasRewardPanelProfileHolderObj = nullptr;
  Node* GiftCanvasRewardPanelColorCanvas_S_Obj = nullptr;
  Node* GiftCanvasRewardPanelColorCanvas_M_Obj = nullptr;
  Node* GiftCanvasRewardPanelColorCanvas_L_Obj = nullptr;
  // Colour slots of each class; a slot's image takes the colour.
  std::vector<Node*> GiftCanvasRewardPanelColorCanvas_S_UnlockColorObj;
  std::vector<Node*> GiftCanvasRewardPanelColorCanvas_M_UnlockColorObj;
  std::vector<Node*> GiftCanvasRewardPanelColorCanvas_L_UnlockColorObj;
  // The shown colour rows stack around this height, one spacing apart.
  float colorRowsCentreY = -50;
  float colorRowSpacing = 170;
};

class GiftPanel {
 public:
  void Attach(GiftWidgets widgets) { w_ = widgets; }
  const GiftWidgets& widgets() const { return w_; }

  // The level's reward pack, or null when it has none.
  static const ProfilePack* PackOf(int level);
  // Unlocks the level's pack (pictures, then the colours of S, M and L) and refreshes
  // the pictures and brushes; whether a gift is due.
  static bool getRewardsAfterWin(int level);

  void SetupRewardsPanel(int level);
  // The reward panel for a pack: its first picture, else its colours by class.
  void SetupRewardsPanel(const ProfilePack& pack);
  void OpenGiftPanel();
  void CloseGiftPanel();
  void onClickGiftBox();
  // Closes the gift, then opens the level-completed panel.
  void onClickClaimOnGiftCanvasRewardPanel(const std::function<void()>& openLevelCompletedPanel);
  bool shown() const;

  // The "gift" section of the state dump: what the player sees of the gift.
  Json DumpState() const;

 private:
  Node* ColorCanvas(int colorType) const;
  const std::vector<Node*>& Slots(int colorType) const;
  void SetupColorClass(int colorType, const std::vector<int>& colors);
  // The shown rows close up, so one class alone sits in the middle.
  void StackColorRows();

  GiftWidgets w_;
};

}  // namespace quorvel
