/*
 * Turns key presses into play: each frame Update decides whether the board or the buttons own the
 * keys, then routes every key to BoardKey or FocusKey. Selections are made by queueing pointer
 * events at the cursor's cell, so the cursor and the selecting flag must stay in step with the
 * pointer's down and up. Attach supplies the objects the keys act on; until then the board mode
 * stays off.
 */
#include "game/KeyboardPlay.h"

#include <algorithm>
#include <string>

#include "board/GameCanvasManager.h"
#include "boardview/GameCanvasView.h"
#include "game/GameActions.h"
#include "game/LevelAttempt.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/base/Log.h"

namespace quorvel {

KeyboardPlay* KeyboardPlay::instance_ = nullptr;

KeyboardPlay::KeyboardPlay(Engine& engine) : engine_(engine), focus_(engine) {
  // The first object made owns the static pointer that Cursor reads; a later one leaves it alone,
  // and the destructor clears it only for the owner.
  if (!instance_) instance_ = this;
}

KeyboardPlay::~KeyboardPlay() {
  if (instance_ == this) instance_ = nullptr;
}

void KeyboardPlay::Attach(GameActions* game, const LevelAttempt* attempt, GameCanvasView* board, Node* gameView) {
  game_ = game;
  attempt_ = attempt;
  board_ = board;
  gameView_ = gameView;
}

std::optional<IntPos> KeyboardPlay::Cursor() {
  if (!instance_ || !instance_->cursorShown_) return std::nullopt;
  return instance_->cursor_;
}

bool KeyboardPlay::BoardSize(int& columns, int& rows) const {
  const GameCanvasManager* board = GameCanvasManager::instance();
  if (!board || board->colorCellObj().empty()) return false;
  columns = board->colorCellObj().width();
  rows = board->colorCellObj().height();
  return columns > 0 && rows > 0;
}

bool KeyboardPlay::BoardMode() const {
  int columns = 0, rows = 0;
  if (!board_ || !gameView_ || !gameView_->activeInHierarchy() || !BoardSize(columns, rows)) return false;
  if (!attempt_ || attempt_->state != GameState::Playing) return false;
  // Nothing over the board: a click on its middle would reach the game view itself.
  const Rect area = board_->colorCellCanvasTransform().WorldRect();
  return engine_.events().HitTest(area.Center()) == gameView_;
}

Vec2 KeyboardPlay::CellPixel(IntPos cell) const {
  // Starting at 1 keeps the divisions below valid when BoardSize finds no board and leaves both
  // values untouched.
  int columns = 1, rows = 1;
  BoardSize(columns, rows);
  const Rect r = board_->colorCellCanvasTransform().WorldRect();
  const float w = r.w / static_cast<float>(columns), h = r.h / static_cast<float>(rows);
  // Adding 0.5 aims at the cell's middle. Rows count up from the bottom while layout y grows
  // downward, hence the flip: with 10 rows in a height of 1000, row 0 is centred 950 below the
  // top.
  return engine_.LayoutToScreen(Vec2{r.x + (static_cast<float>(cell.x) + 0.5f) * w,
                                     r.y + r.h - (static_cast<float>(cell.y) + 0.5f) * h});
}

void KeyboardPlay::Update() {
  try {
    Input& in = engine_.input();
    const bool board = BoardMode();
    if (selecting_ && !board) selecting_ = false;  // the level ended or a panel came up
    // Handled before the other keys, and the Back press is consumed so that it does not also act
    // as Back elsewhere in the same frame.
    if (selecting_ && in.backPressed()) {
      Drop();
      in.ConsumeBack();
    }
    for (const Key key : in.keys()) {
      switch (key) {
        case Key::Sound:
          if (game_) game_->onToggleSound();
          break;
        case Key::Pause:
          if (board && game_) game_->onClickPauseButtonOnGameView();
          break;
        case Key::Hint:
          if (board && game_) game_->onClickHintButtonOnGameView();
          break;
        default:
          if (board) {
            BoardKey(key);
          } else {
            FocusKey(key);
          }
          break;
      }
    }
    if (board) {
      focus_.Hide();
    } else {
      focus_.Refresh();
    }
    PlaceCursor(board && cursorShown_);
  } catch (const std::exception& e) {
    Log(std::string("[KeyboardPlay][Update] Exception occurred: ") + e.what());
  }
}

void KeyboardPlay::BoardKey(Key key) {
  int columns = 0, rows = 0;
  if (!BoardSize(columns, rows)) return;
  const int level = attempt_ ? attempt_->currentLevel : 0;
  // The level is compared too, because two levels can have boards of the same size. A 5 by 8 board
  // starts the cursor at (2, 4).
  if (columns != lastColumns_ || rows != lastRows_ || level != lastLevel_) {
    // A new board: the cursor starts in its middle.
    lastColumns_ = columns;
    lastRows_ = rows;
    lastLevel_ = level;
    cursor_ = {columns / 2, rows / 2};
    cursorShown_ = false;
  }
  if (!cursorShown_) {
    cursorShown_ = true;
    // Select goes on to act at once, since it needs no direction; any other key only reveals the
    // cursor.
    if (key != Key::Select) return;  // the first arrow shows where the cursor is
  }
  Input& in = engine_.input();
  switch (key) {
    case Key::Left: cursor_.x = std::max(0, cursor_.x - 1); break;
    case Key::Right: cursor_.x = std::min(columns - 1, cursor_.x + 1); break;
    case Key::Up: cursor_.y = std::min(rows - 1, cursor_.y + 1); break;
    case Key::Down: cursor_.y = std::max(0, cursor_.y - 1); break;
    case Key::Select: {
      const Vec2 px = CellPixel(cursor_);
      // The pointer is moved to the cell before it goes down or up, so the press never happens at
      // its former place.
      in.QueuePointerMove(px);
      if (selecting_) {
        in.QueuePointerUp(px);
      } else {
        in.QueuePointerDown(px);
      }
      selecting_ = !selecting_;
      return;
    }
    default: return;
  }
  // During a selection each step is also a pointer move, which stretches the line like a drag.
  if (selecting_) in.QueuePointerMove(CellPixel(cursor_));
}

void KeyboardPlay::Drop() {
  GameCanvasManager::ClearSelection();
  // The pointer goes up where it is: with no selection left nothing is judged.
  engine_.input().QueuePointerUp(CellPixel(cursor_));
  selecting_ = false;
}

void KeyboardPlay::FocusKey(Key key) {
  if (key == Key::Select) {
    // When there was nothing to press, Select moves the focus on to a button instead, so a second
    // press can use it.
    if (!focus_.Press()) focus_.Move(Key::Next);
    return;
  }
  focus_.Move(key);
}

void KeyboardPlay::PlaceCursor(bool show) {
  if (!board_) return;
  if (!show) {
    if (cursorNode_) cursorNode_->SetActive(false);
    return;
  }
  Node& area = board_->gamingViewLayoutAreaRt();
  // The frame is made on first use, as four bars that are found again by name below.
  if (!cursorNode_) {
    cursorNode_ = &area.AddChild("KeyCursor");
    for (const char* side : {"Top", "Bottom", "Left", "Right"}) cursorNode_->AddChild(side).AddImage(palette::text);
  }
  cursorNode_->SetActive(true);
  // Reordered only when another child has been added after it, which keeps the cursor on top
  // without needless work each frame.
  if (area.children().back().get() != cursorNode_) cursorNode_->SetAsLastSibling();
  const Vec2 cell = board_->CellSize();
  // Bars are 8% of the cell's width but at least 4 units: a cell of 100 gets 8, a cell of 40 gets
  // 4 rather than 3.2.
  const float k = std::max(4.0f, cell.x * 0.08f);
  cursorNode_->At({0, 1}, board_->CellPosition(cursor_.x, cursor_.y), cell);
  cursorNode_->Find("Top")->At({0, 0}, {0, 0}, {cell.x, k}, {0, 0});
  cursorNode_->Find("Bottom")->At({0, 1}, {0, 0}, {cell.x, k}, {0, 1});
  cursorNode_->Find("Left")->At({0, 0}, {0, 0}, {k, cell.y}, {0, 0});
  cursorNode_->Find("Right")->At({1, 0}, {0, 0}, {k, cell.y}, {1, 0});
}

}  // namespace quorvel
