#pragma once
// The main menu: opening and closing it, the sound switch (one switch for sound and
// music), and the outside links: rate us, more games, the privacy policy and the
// share, which on a desktop puts the text on the clipboard.
#include <string>

#include "game/MainMenuWidgets.h"
#include "platform/base/Json.h"
#include "platform/Task.h"

namespace quorvel {

class MusicCheck;

class MainMenu {
 public:
  static constexpr float kTallMenuHeight = 1450;
  static constexpr float kMenuHeight = 1200;
  static constexpr float kShareCheckSeconds = 0.2f;
  // 75 checks of 0.2 s: a share that never reports back frees the screen after 15 s.
  static constexpr int kShareChecks = 75;
  static constexpr float kShareReleaseSeconds = 2.0f;

  // The share's tasks run as owner's: they end with it.
  MainMenu(TaskOwner& owner, MusicCheck& music) : owner_(owner), music_(music) {}

  MainMenuWidgets widgets;

  // The rate button shows; the card is taller on screens taller than 3:2.
  void setupMainMenuUI(int screenWidth, int screenHeight);
  static float MenuHeightFor(int screenWidth, int screenHeight);

  void OpenMainMenu();
  void CloseMainMenu();
  bool mainMenuShown() const;
  void updateSoundSettingOfMainMenu();
  void onToggleSound();
  // Shows the colour-vision assist's mode; a click moves to the next one and saves it.
  void updateColourAssistOfMainMenu();
  void onClickColourAssist();

  void onClickGiveUs5Stars();
  void onClickMoreGames();
  void onClickPrivacyPolicy();
  void onClickShareThisGame();
  // A share is running: the Back key waits for it.
  bool isSharingGame = false;
  // The localized invitation with both store links.
  static std::string ShareText();

  Json Dump() const;

 private:
  Task shareWaitingCor();
  Task shareCor();

  TaskOwner& owner_;
  MusicCheck& music_;
};

}  // namespace quorvel
