#pragma once
// Play without a mouse. On the board (while a level is played and nothing covers
// it) the arrows move a visible cell cursor; Space or Enter starts a selection
// there, the arrows stretch it, and Space or Enter again ends it and has it judged,
// through the same pointer path a mouse drag takes; Escape drops a selection that
// has not ended. Anywhere else the arrows and Tab move a visible focus between the
// buttons in reach and Space or Enter presses the focused one. P pauses, H asks for
// a hint, M switches the sound. Made before the game's controller, so that an
// Escape spent on a selection is no longer the Back key when the controller looks.
#include <optional>

#include "board/IntPos.h"
#include "platform/Behaviour.h"
#include "platform/Input.h"
#include "platform/KeyFocus.h"
#include "platform/base/Geometry.h"

namespace quorvel {

class Engine;
class GameActions;
class LevelAttempt;
class GameCanvasView;
class Node;

class KeyboardPlay : public Behaviour {
 public:
  explicit KeyboardPlay(Engine& engine);
  ~KeyboardPlay() override;

  // The game's buttons and its attempt, the board and the game view the keys drive.
  void Attach(GameActions* game, const LevelAttempt* attempt, GameCanvasView* board, Node* gameView);
  void Update() override;

  // The cursor's cell in the board's coordinates (those of the dump's cells), once
  // the keys moved it on this board.
  static std::optional<IntPos> Cursor();
  KeyFocus& focus() { return focus_; }
  bool selecting() const { return selecting_; }

 private:
  bool BoardMode() const;
  void BoardKey(Key key);
  void FocusKey(Key key);
  void Drop();
  bool BoardSize(int& columns, int& rows) const;
  Vec2 CellPixel(IntPos cell) const;
  void PlaceCursor(bool show);

  static KeyboardPlay* instance_;
  Engine& engine_;
  GameActions* game_ = nullptr;
  const LevelAttempt* attempt_ = nullptr;
  GameCanvasView* board_ = nullptr;
  Node* gameView_ = nullptr;
  Node* cursorNode_ = nullptr;
  KeyFocus focus_;
  IntPos cursor_{0, 0};
  bool cursorShown_ = false;
  bool selecting_ = false;
  int lastColumns_ = 0, lastRows_ = 0, lastLevel_ = -1;
};

}  // namespace quorvel
