#pragma once
// Builds the gift canvas over the game view: a dark veil, the light rays, the gift
// box drawn from shapes, the tap text, the burst and the reward panel with its
// picture group and its colour rows (one per size class), and returns the widgets.
#include "game/GiftPanel.h"
#include "platform/base/Geometry.h"

namespace quorvel {

class Node;
class GameActions;

class GiftPanelLayout {
 public:
  // Colour slots per size class: the packs list at most three colours of a class.
  static constexpr int kSlotsPerClass = 3;

  static GiftWidgets Build(Node& gameView, GameActions& gm);

 private:
  static Node& BuildLight(Node& canvas);
  static Node& BuildBox(Node& canvas, GameActions& gm);
  static Node& BuildTapText(Node& canvas);
  static Node& BuildExplosion(Node& canvas);
  static void BuildRewardPanel(Node& canvas, GameActions& gm, GiftWidgets& w);
  static void BuildColorRows(Node& card, GiftWidgets& w);
};

}  // namespace quorvel
