#pragma once
// The game view's panels and dialogs: the pause menu, the extra-seconds offer, the
// line-length news, the level completed and level failed panels, the blocker and
// the all-levels-finished dialog. Opens, fills and closes them; what their buttons
// mean is the game controller's.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "game/BackKeyRules.h"
#include "game/GameViewWidgets.h"
#include "platform/MessageBoxInfo.h"
#include "platform/Node.h"
#include "platform/Task.h"

namespace quorvel {

class GameDialogs {
 public:
  explicit GameDialogs(const GamePanelWidgets& widgets) : w_(widgets) {}

  const GamePanelWidgets& widgets() const { return w_; }
  static bool IsShown(const Node* n) { return n && n->activeInHierarchy(); }
  // Shows a panel, easing it in when its node carries an "Open" animation.
  static void ShowPanel(Node* n);
  static void Show(Node* n, bool show) {
    if (n) n->SetActive(show);
  }

  void showPauseMenu() { ShowPanel(w_.pauseMenuObj); }
  void hidePauseMenu() { Show(w_.pauseMenuObj, false); }
  // The pause menu or a panel that holds the level paused is on screen.
  bool pausingPanelShown() const;
  // The offer pays by video when one is ready, else by diamonds.
  void showAddingSecondsPanel(bool video, int price);
  void closeAddingSecondsPanel();
  void offerDiamondsInsteadOfVideo();
  // Dims the video option while no video is ready; it stays tappable.
  void showVideoReady(bool ready) { w_.addingSecondsPanelWatchAdsButton.SetActive(ready); }
  void announceLengthChange(const std::string& text);
  void closeLengthChange() { Show(w_.warningDialogForLengthChanging, false); }
  void openLevelFailedPanel(int level, int score);
  // The stars and the score count up as the panel's own tasks.
  void openLevelCompletedPanel(int level, int score, TaskOwner& fallbackOwner);
  void closeEndPanels();
  void showDiamondReward(int amount);
  void hideDiamondReward() { Show(w_.levelCompletedPanelDiamondCanvasObj, false); }
  void showBlocker(bool show) { Show(w_.gameViewBlocker, show); }
  void OpenAllLevelFinishedDialog() { ShowPanel(w_.allLevelFinishedDialogObj); }
  void CloseAllLevelFinishedDialog() { Show(w_.allLevelFinishedDialogObj, false); }
  // "Leave the level?": YES runs leave.
  void PopConfirmBackInGameViewMessageBox(std::function<void()> leave);
  static void handleConfirmBackInGameViewButton(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo,
                                                const std::function<void()>& leave);
  // "Exit the game?": YES runs moveAppToBackground.
  void PopQuitMessageBox(std::function<void()> moveAppToBackground);
  static void handleQuitButton(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo,
                               const std::function<void()>& moveAppToBackground);
  // The dialogs' part of what the Back key looks at.
  void ReadBackKeyScreen(BackKeyScreen& screen) const;

 private:
  void showNotPassedNote(int level, int score);
  void arrangeCompletedPanelButtons(bool passed);
  Task StarAnimCor(int stars);
  Task ScoreAnimCor(int score);

  const GamePanelWidgets& w_;
  // Where Next and Replay stand after a pass, taken from the panel as built.
  std::optional<std::pair<RectTransform, RectTransform>> passedPanelButtons_;
  TaskHandle starAnimTask_;
  TaskHandle scoreAnimTask_;
};

}  // namespace quorvel
