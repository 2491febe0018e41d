#pragma once
// Sits on the game view: when the view goes hidden, the banner goes with it.
#include <functional>

#include "platform/Behaviour.h"

namespace quorvel {

class Node;

class BannerControlOfGameView : public Behaviour {
 public:
  // The advert scheduler's ShowBanner(show); unset while there are no adverts.
  static inline std::function<void(bool)> showBanner;

  explicit BannerControlOfGameView(Node& gameView);
  void Update() override;

 private:
  Node& gameView_;
  bool wasShown_ = false;
};

}  // namespace quorvel
