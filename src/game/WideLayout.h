#pragma once
// The wide layout's placements over the portrait builders' widgets. The builders make
// the portrait layout; when the window turns wide (Engine::wideLayout) this moves
// the game view's top bar parts into a column at the right, gives the board the
// rest of the height, lays the map's level buttons across the width, centres the
// panels' portrait rows in the window and fits the full-screen portrait screens
// into a centred column. Every node it moves keeps its portrait placement here and
// gets it back when the window turns portrait again.
#include <map>
#include <string>
#include <vector>

#include "boardview/GameCanvasView.h"
#include "platform/Behaviour.h"
#include "platform/Node.h"

namespace quorvel {

class Engine;

class WideLayout : public Behaviour {
 public:
  static constexpr float kMapMargin = 36;

  struct Targets {
    Node* mainView = nullptr;
    Node* gameView = nullptr;
    GameCanvasView* board = nullptr;
  };

  WideLayout(Engine& engine, Targets targets);

  void Update() override;
  // Places for the engine's current layout at once.
  void Apply();
  // The map's columns in the current layout.
  int mapColumns() const { return mapColumns_; }

 private:
  void Place(Node* node, const RectTransform& wide);
  void Restore();
  void PlaceGameView(float width);
  void PlaceTopBar(Node& bar, float width);
  void PlaceMap(float width);
  void PlacePanels(float width);
  void PlaceFullScreens();

  Engine& engine_;
  Targets t_;
  // The portrait placement of each node moved, with its path: a node gone from the
  // tree since (a closed screen's) is not touched again.
  struct Saved {
    std::string path;
    RectTransform rect;
  };
  std::map<Node*, Saved> portrait_;
  float lastWidth_ = -1;
  bool lastWide_ = false;
  int mapColumns_ = 5;
};

}  // namespace quorvel
