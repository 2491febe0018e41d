#pragma once
// The diamond balance and everything that shows it: the main view's and the shops'
// counters and the two "+N" animations. A reward shows its +N at once; the counters
// catch up after a short wait, restarted by every new reward, so they change once.
#include "platform/Task.h"

namespace quorvel {

class Node;
class Text;
class ShopMenus;
struct MainViewWidgets;

// The +N animations beside the main view's and the diamond shop's counters.
struct DiamondAnimationWidgets {
  Node* diamondAddedAnimationObj = nullptr;
  Text* diamondAddedAnimationDiamondText = nullptr;
  Node* diamondShopDiamondAddedAnimationObj = nullptr;
  Text* diamondShopDiamondAddedAnimationDiamondText = nullptr;
};

class DiamondWallet {
 public:
  // The owner runs the refresh wait; main is read when the counters are written.
  DiamondWallet(TaskOwner& owner, const MainViewWidgets& main) : owner_(owner), main_(main) {}

  void Attach(DiamondAnimationWidgets widgets) { anims_ = widgets; }
  void shopMenus(ShopMenus* menus) { shopMenus_ = menus; }
  const DiamondAnimationWidgets& widgets() const { return anims_; }

  // Adds to the saved balance (negative spends; callers check the balance first).
  static void AddToBalance(int adding);
  // Shows both "+amount" animations and restarts the wait before the counters follow.
  void ShowAdded(int amount);
  // Counters = the balance; the +N animations go.
  void updateDiamondRelatedUI();
  void delayUpdateDiamondRelatedUI(float delayInSeconds);
  bool refreshPending() const { return static_cast<bool>(runningDelayUpdateDiamondRelatedUICor_); }

 private:
  Task delayUpdateDiamondRelatedUICor(float delayInSeconds);

  TaskOwner& owner_;
  const MainViewWidgets& main_;
  ShopMenus* shopMenus_ = nullptr;
  DiamondAnimationWidgets anims_;
  TaskHandle runningDelayUpdateDiamondRelatedUICor_;
};

}  // namespace quorvel
