#pragma once
// Sits on the game view: when the view goes hidden, the banner goes with it.

#include <functional>

#include "platform/Behaviour.h"

namespace quorvel {

class Node;

class BannerControlOfGameView : public Behaviour {
 public:

  // showBanner is the advert scheduler's ShowBanner(show).
  BannerControlOfGameView(Node& gameView, std::function<void(bool)> showBanner);
  void Update() override;

 private:
  Node& gameView_;
  std::function<void(bool)> showBanner_;
  bool wasShown_ = false;
};

}  // namespace quorvel
