#pragma once
// The daily challenge's widgets: its entry on the main view (the day's number, the
// best score of the day, the time to the next board, yesterday's rank) and the result
// panel over the game view (the score as the replay counted it, hints used, the rank
// and the top of the day's board).
#include <array>
#include <functional>

namespace quorvel {

class Node;
class Text;

struct DailyBoardRowWidgets {
  Node* row = nullptr;
  Text* rank = nullptr;
  Node* picture = nullptr;  // holder of the player's profile picture
  Text* name = nullptr;
  Text* score = nullptr;
};

struct DailyWidgets {
  static constexpr int kRows = 7;

  Node* entry = nullptr;
  Node* entryShadow = nullptr;
  Text* entryTitle = nullptr;
  Text* entryDetail = nullptr;
  Node* resultPanel = nullptr;
  Text* resultTitle = nullptr;
  Text* resultScore = nullptr;
  Text* resultNote = nullptr;
  Text* boardTitle = nullptr;
  Text* nameText = nullptr;
  std::array<DailyBoardRowWidgets, kRows> rows{};
};

struct DailyActions {
  std::function<void()> play;
  std::function<void()> practice;
  std::function<void()> map;
  std::function<void()> changeName;
};

class DailyLayout {
 public:
  static constexpr float kEntryHeight = 150;

  static DailyWidgets Build(Node& mainView, Node& gameView, const DailyActions& actions);

 private:
  static void BuildEntry(Node& mainView, const DailyActions& actions, DailyWidgets& w);
  static void BuildResultPanel(Node& gameView, const DailyActions& actions, DailyWidgets& w);
  static DailyBoardRowWidgets BuildRow(Node& list, int index);
};

}  // namespace quorvel
