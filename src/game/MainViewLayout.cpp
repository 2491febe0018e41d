/*
 * Lays out the main view and returns handles to the nodes that other code drives. Build makes the
 * top bar, then the scrolling map, then an inactive blocker, filling one MainViewWidgets as it
 * goes. Each level gets a tile with its looks as child nodes and a LevelButtonControl pointing at
 * them; the map's widgets own these controls, while click handlers keep raw pointers.
 * ProfilePanelsLayout finds the bar by the path MainView/TopBar, so this has to run first.
 */
#include "game/MainViewLayout.h"

#include <memory>
#include <string>

#include "data/GlobalValue.h"
#include "game/GameActions.h"
#include "game/LevelMap.h"
#include "game/GameWidgets.h"
#include "game/Icons.h"
#include "game/LevelButtonControl.h"
#include "game/ServiceCalls.h"
#include "game/TextContrast.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"

namespace quorvel {

MainViewWidgets MainViewLayout::Build(Node& root, GameActions& gm) {
  MainViewWidgets w;
  Node& view = root.AddChild("MainView");
  // The engine clears to the background colour; a full-screen fill would only cost.
  view.Stretch();
  BuildTopBar(view, w);
  BuildLevelMap(view, gm, w.levelMap);
  Node& blocker = view.AddChild("Blocker");
  blocker.Stretch();
  blocker.blocksRaycasts = true;
  blocker.SetActive(false);
  w.mainView = &view;
  w.mainViewBlocker = &blocker;
  return w;
}

void MainViewLayout::BuildTopBar(Node& view, MainViewWidgets& w) {
  Node& bar = view.AddChild("TopBar");
  bar.rect.anchorMin = {0, 0};
  bar.rect.anchorMax = {1, 0};
  bar.rect.pivot = {0.5f, 0};
  bar.rect.sizeDelta = {0, 200};
  GameWidgets::Shadow(bar, "DiamondShadow", {kDiamondCounterX, 0}, {300, 110}, 55, {0, 0.5f});
  Node& counter = bar.AddChild("DiamondCounter");
  counter.At({0, 0.5f}, {kDiamondCounterX, 0}, {300, 110});
  counter.AddImage(palette::panel).RoundedRect(55);
  Icons::Diamond(counter, "Icon", {0, 0.5f}, {64, 0}, 76);
  Node& count = counter.AddChild("Text");
  count.At({0, 0.5f}, {120, 0}, {160, 100}, {0, 0.5f});
  count.AddText("0", 60, palette::text).Bold().Align(HAlign::Left).AutoSize(30);
  w.mainMenuDiamondText = count.text();
}

void MainViewLayout::BuildLevelMap(Node& view, GameActions& gm, LevelMapWidgets& w) {
  Node& map = view.AddChild("LevelMap");
  map.Stretch(0, kMapTop, 0, 0);
  Node& viewport = map.AddChild("Viewport");
  viewport.Stretch();
  viewport.clipChildren = true;
  Node& content = viewport.AddChild("Content");
  // Rounds up, so a partly filled last row still gets its height: 11 levels in 5 columns give (11
  // + 4) / 5 = 3 rows.
  const int rows = (GlobalValue::basicModeLevelCount + kColumns - 1) / kColumns;
  content.rect.anchorMin = {0, 0};
  content.rect.anchorMax = {1, 0};
  content.rect.pivot = {0.5f, 0};
  // Room at the foot for the board of the day's entry, so the last row scrolls clear of it.
  content.rect.sizeDelta = {0, static_cast<float>(rows) * LevelMap::basicModeObjRowHeight + 60 + kDailyEntryBand};
  ScrollRect& scroll = viewport.AddScrollRect(content);
  w.mainViewLevelSelectingScrollRect = &scroll;
  w.levelButtonControlsParentRectTransform = &content;
  w.basicModeLevelButtonControls.clear();
  // One slot more than there are levels, so a level number is its own index. The slots start null
  // and the loop fills them from 1.
  w.basicModeLevelButtonControls.resize(GlobalValue::basicModeLevelCount + 1);
  for (int level = 1; level <= GlobalValue::basicModeLevelCount; ++level) BuildLevelButton(content, gm, w, level);
}

void MainViewLayout::BuildLevelButton(Node& content, GameActions& gm, LevelMapWidgets& w, int level) {
  const int index = level - 1;
  // Centre of the tile, with columns counted from the left and rows from the top. Level 7 has
  // index 6, so column 1 and row 1: x is 36 + 201.6 * 1.5 = 338.4 and y is one and a half row
  // heights plus 20.
  const float x = kMapMargin + kColumnWidth * (static_cast<float>(index % kColumns) + 0.5f);
  const float y = LevelMap::basicModeObjRowHeight * (static_cast<float>(index / kColumns) + 0.5f) + 20;
  const std::string number = std::to_string(level);
  Node& button = content.AddChild("Level" + number);
  button.At({0, 0}, {x, y}, {kButtonSize, kButtonSize});

  auto control = std::make_unique<LevelButtonControl>();
  control->level = level;
  control->startLevel = [&gm](int l) { gm.StartGame(GameMode::BasicMode, l); };

  Node& shadow = button.AddChild("Shadow");
  shadow.Stretch(4, 12, 4, -12);
  shadow.AddImage(palette::shadow).RoundedRect(48);
  // A bright frame round the level to play next.
  Node& next = button.AddChild("NextMark");
  // Negative insets push the frame 12 units past the tile on each side: 176 becomes 200, just
  // under the 201.6 column width, so it stays inside its own column.
  next.Stretch(-12, -12, -12, -12);
  next.AddImage(palette::warning).RoundedRect(58);
  next.SetActive(false);
  control->nextLevelMarkObj = &next;

  Node& normal = button.AddChild("Normal");
  normal.Stretch();
  normal.AddImage(palette::primary).RoundedRect(48);
  Node& normalText = GameWidgets::FillText(normal, "Text", number, 78, TextContrast::ReadableOn(palette::primary), true);
  normalText.text()->Padding(kNumberPadding);
  control->normalCellObj = &normal;
  control->normalCellLevelText = normalText.text();

  // The passed look (a green tile and its rows of stars) is most of a button's
  // nodes: it is made only once the level is passed.
  control->buildPassedCell = [&button, number](LevelButtonControl& c) { BuildPassedCell(button, number, c); };

  Node& locked = button.AddChild("Locked");
  locked.Stretch();
  locked.AddImage(palette::locked).RoundedRect(48);
  // Locked levels keep their number, so the map reads as a road, not a wall of locks.
  Node& lockedText = locked.AddChild("Text");
  lockedText.At({0.5f, 0}, {0, 70}, {kButtonSize, 96});
  lockedText.AddText(number, 60, TextContrast::ReadableOn(palette::locked)).Bold().AutoSize(30).Padding(kNumberPadding);
  Node& lock = Icons::Lock(locked, "Lock", {0.5f, 0}, {0, 136}, 46, palette::panel);
  control->lockedCellObj = &locked;
  control->lockedCellLockImage = lock.Find("Body")->image();

  // The handler needs a raw pointer because the control is moved into the vector below; moving a
  // unique_ptr leaves the object at the same address. CheckButtonStatus comes after the handles
  // and the callback above are set, so it can use them.
  LevelButtonControl* raw = control.get();
  GameWidgets::OnClick(button, "[LevelButtonControl][onClickLevelButton]", [raw] { raw->onClickLevelButton(); });
  raw->CheckButtonStatus();
  w.basicModeLevelButtonControls[static_cast<size_t>(level)] = std::move(control);
}

// Runs from the control's buildPassedCell callback, when Locked already exists, so the new cell
// has to be moved to sit right after Normal. The callback holds the button by reference, so the
// button must still exist then.
void MainViewLayout::BuildPassedCell(Node& button, const std::string& number, LevelButtonControl& control) {
  Node& passed = button.AddChild("Passed");
  passed.Stretch();
  passed.AddImage(palette::success).RoundedRect(48);
  Node& passedText = passed.AddChild("Text");
  passedText.At({0.5f, 0}, {0, 70}, {kButtonSize, 96});
  passedText.AddText(number, 68, TextContrast::ReadableOn(palette::success)).Bold().AutoSize(34).Padding(kNumberPadding);
  BuildPassedLook(passed);
  // Same place in the button as if it had been made with the others.
  if (const Node* normal = button.Find("Normal")) passed.SetSiblingIndex(normal->siblingIndex() + 1);
  control.passedCellObj = &passed;
  control.passedCellLevelText = passedText.text();
  // Looked up by the names BuildPassedLook gives, so the two have to change together.
  control.passedCellStar1Obj = passed.Find("Stars1");
  control.passedCellStar2Obj = passed.Find("Stars2");
  control.passedCellStar3Obj = passed.Find("Stars3");
}

// Makes three groups at the same spot, one for each star count, all hidden until one is shown.
// Group 2 has two filled stars and a pale third. The centres lie 46.2 apart, so three stars of 44
// span 136.4 of the group's 140.8.
void MainViewLayout::BuildPassedLook(Node& button) {
  constexpr float kStar = 44;
  for (int count = 1; count <= 3; ++count) {
    Node& group = button.AddChild("Stars" + std::to_string(count));
    group.At({0.5f, 0}, {0, 136}, {kStar * 3.2f, kStar});
    for (int k = 0; k < 3; ++k) {
      const bool got = k < count;
      Icons::Star(group, "Star" + std::to_string(k + 1), {0.5f, 0.5f}, {(static_cast<float>(k) - 1.0f) * kStar * 1.05f, 0},
                  kStar, got ? palette::primary : palette::panel.WithAlpha(0.45f));
    }
    group.SetActive(false);
  }
}

}  // namespace quorvel
