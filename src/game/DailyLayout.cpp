/*
 * Builds the widget trees of the daily entry and the result panel and hands back pointers into
 * them. Build fills one DailyWidgets: the entry goes under the main view, the panel with its board
 * rows under the game view, and taps are wired to the DailyActions callbacks. The entry and the
 * rows start hidden, for DailyPart to fill and show.
 */
#include "game/DailyLayout.h"

#include <string>

#include "game/GameWidgets.h"
#include "game/ServiceCalls.h"
#include "game/TextContrast.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"

namespace quorvel {
namespace {

using W = GameWidgets;

std::string L(const std::string& phrase) { return ServiceCalls::Localize(phrase); }

constexpr float kCardWidth = 940;
constexpr float kCardHeight = 1560;
constexpr float kRowHeight = 96;
// Distances run down from the card's top. Seven rows of 96 fill 560 to 1232 and the name button
// starts at 1255, so another row or a taller one means moving the buttons or growing the card.
constexpr float kListTop = 560;
// A light tile behind the player's own row.
constexpr Color kTile = Color::RGB(0xF1ECF7);

}  // namespace

DailyWidgets DailyLayout::Build(Node& mainView, Node& gameView, const DailyActions& actions) {
  DailyWidgets w;
  BuildEntry(mainView, actions, w);
  BuildResultPanel(gameView, actions, w);
  return w;
}

void DailyLayout::BuildEntry(Node& mainView, const DailyActions& actions, DailyWidgets& w) {
  // Over the foot of the map, where a thumb rests; hidden until the map opens up.
  Node& shadow = W::Shadow(mainView, "DailyEntryShadow", {0, -kEntryHeight / 2 - 40}, {760, kEntryHeight}, kEntryHeight / 2,
            {0.5f, 1});
  Node& entry = mainView.AddChild("DailyEntry");
  // Anchored to the view's bottom edge: the centre lies 150 / 2 + 40 = 115 above it, which leaves
  // 40 free under the entry. The shadow uses the same numbers and has to move with it.
  entry.At({0.5f, 1}, {0, -kEntryHeight / 2 - 40}, {760, kEntryHeight});
  entry.AddImage(palette::secondary).RoundedRect(kEntryHeight / 2);
  const Color ink = TextContrast::ReadableOn(palette::secondary);
  Node& title = W::Label(entry, "Title", L("Daily board"), 54, ink, {0, 50}, {660, 64}, true);
  Node& detail = W::Label(entry, "Detail", "", 38, ink, {0, 108}, {660, 48});
  W::OnClick(entry, "[DailyPart][Play]", actions.play);
  // Entry and shadow are siblings, so hiding one does not hide the other; both are switched
  // together here and in DailyPart.
  entry.SetActive(false);
  shadow.SetActive(false);
  w.entry = &entry;
  w.entryShadow = &shadow;
  w.entryTitle = title.text();
  w.entryDetail = detail.text();
}

DailyBoardRowWidgets DailyLayout::BuildRow(Node& list, int index) {
  DailyBoardRowWidgets r;
  Node& row = list.AddChild("Row" + std::to_string(index + 1));
  // Row centres step by 96, at 48 for index 0 and 624 for index 6; a height of 88 leaves a gap of
  // 8 between tiles.
  row.At({0.5f, 0}, {0, kRowHeight * (index + 0.5f)}, {kCardWidth - 80, kRowHeight - 8});
  row.AddImage(kTile).RoundedRect(24);
  r.row = &row;
  r.rank = W::Label(row, "Rank", "", 40, palette::secondary, {-370, kRowHeight / 2 - 4}, {100, 60}, true).text();
  Node& picture = row.AddChild("Picture");
  picture.At({0, 0.5f}, {150, 0}, {76, 76});
  r.picture = &picture;
  r.name = W::Label(row, "Name", "", 40, palette::text, {20, kRowHeight / 2 - 4}, {440, 60}).text();
  r.name->hAlign = HAlign::Left;
  r.score = W::Label(row, "Score", "", 40, palette::text, {315, kRowHeight / 2 - 4}, {180, 60}, true).text();
  r.score->hAlign = HAlign::Right;
  row.SetActive(false);
  return r;
}

void DailyLayout::BuildResultPanel(Node& gameView, const DailyActions& actions, DailyWidgets& w) {
  Node& panel = W::ModalPanel(gameView, "DailyResultPanel", {kCardWidth, kCardHeight}, 960);
  // Everything below hangs on this node, so ModalPanel has to name its card exactly "Card".
  Node& card = *panel.Find("Card");
  w.resultPanel = &panel;
  w.resultTitle = W::Label(card, "Title", "", 76, palette::text, {0, 110}, {820, 110}, true).text();
  w.resultScore = W::Label(card, "Score", "", 64, palette::secondary, {0, 250}, {820, 90}, true).text();
  w.resultNote = W::Label(card, "Note", "", 40, palette::text, {0, 380}, {820, 150}).text();
  w.boardTitle = W::Label(card, "BoardTitle", L("Top of today's board"), 44, palette::secondary, {0, 510}, {820, 60}, true)
                     .text();
  Node& list = card.AddChild("Board");
  // Placed by its centre: 560 + 96 * 7 / 2 = 896, so the top edge comes out at kListTop.
  list.At({0.5f, 0}, {0, kListTop + kRowHeight * DailyWidgets::kRows / 2}, {kCardWidth, kRowHeight * DailyWidgets::kRows});
  for (int i = 0; i < DailyWidgets::kRows; ++i) w.rows[static_cast<size_t>(i)] = BuildRow(list, i);
  Node& name = card.AddChild("NameButton");
  name.At({0.5f, 0}, {0, kCardHeight - 250}, {kCardWidth - 80, 110});
  name.AddImage(kTile).RoundedRect(55);
  w.nameText = &W::FillText(name, "Label", "", 40, palette::secondary, true).text()->Padding(40);
  W::OnClick(name, "[DailyPart][ChangeName]", actions.changeName);
  // One size for both labels: short words in every language.
  W::PillButton(card, "PracticeButton", L("Practice"), palette::primary, {-215, kCardHeight - 100}, {380, 130},
                "[DailyPart][Practice]", actions.practice);
  // Mirrors the practice button: 380 wide at 215 either side of the middle leaves 50 between the
  // two.
  W::PillButton(card, "MapButton", L("Map"), palette::success, {215, kCardHeight - 100}, {380, 130}, "[DailyPart][Map]",
                actions.map);
}

}  // namespace quorvel
