#pragma once
// What the player sees of an advert, drawn by our renderer: a banner strip across
// the bottom of the screen, a full-screen interstitial whose close button appears
// after a short delay, and a rewarded video: an animated full-screen creative with
// a countdown that pays only when it reaches zero. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/Task.h"
#include "platform/adnetwork/AdTypes.h"

namespace quorvel {

class Engine;
class Node;
class Text;

class AdScreens {
 public:
  static constexpr float kInterstitialCloseDelaySeconds = 2.0f;
  // How long "Reward earned!" stays before the video closes by itself.
  static constexpr float kRewardedEndCardSeconds = 2.0f;

  struct Callbacks {
    std::function<void()> onClick;
    std::function<void()> onEarned;  // rewarded only: closed after the countdown reached zero
    std::function<void()> onClose;
  };

  AdScreens();
  ~AdScreens();
  AdScreens(const AdScreens&) = delete;
  AdScreens& operator=(const AdScreens&) = delete;

  void ShowBanner(const AdCreative& creative, AdSize size, std::function<void()> onClick);
  void HideBanner();
  bool bannerShown() const;

  void ShowInterstitial(const AdCreative& creative, Callbacks callbacks);
  void ShowRewarded(const AdCreative& creative, Callbacks callbacks);
  // Closes the full-screen advert as its close button does.
  void CloseFullScreen();
  bool fullScreenShown() const;
  // The Back key over a full-screen advert keeps the advert's own close rules: an
  // interstitial closes once its close button is up; a rewarded video closes only
  // once its reward is earned, so Back neither skips into a payout nor throws an
  // almost-watched video away. True when an advert took the key.
  bool Back();

 private:
  Node& Overlay();
  // Closes on the next frame: a button's handler or a task of the screen must not
  // destroy the screen under itself.
  void PostClose();
  void BuildFullScreen(const AdCreative& creative, bool rewarded);
  Task InterstitialCor();
  Task RewardedCor(float seconds);
  Task AnimateCreativeCor(Node& art);

  Engine* engine_ = nullptr;
  Node* overlay_ = nullptr;
  Node* banner_ = nullptr;
  Node* fullScreen_ = nullptr;
  Node* closeButton_ = nullptr;
  Text* countdownText_ = nullptr;
  Node* progressFill_ = nullptr;
  Callbacks callbacks_;
  bool earned_ = false;
  bool rewarded_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace quorvel
