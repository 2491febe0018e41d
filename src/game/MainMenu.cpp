/*
 * Opens and closes the menu and answers its rows. The settings live in SoundBase and
 * ColourAssistSetting; their handlers change the setting first and then redraw the row from what
 * is stored. Sharing is two tasks joined by isSharingGame: shareCor does the work and clears the
 * flag, while shareWaitingCor holds the loading screen until the flag drops or the checks run out.
 * Widget pointers may be null and are tested before use.
 */
#include "game/MainMenu.h"

#include <exception>

#include "data/GlobalValue.h"
#include "services/MusicCheck.h"
#include "game/ServiceCalls.h"
#include "platform/Animator.h"
#include "platform/base/CrashReporter.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "platform/PhoneSystem.h"
#include "platform/Text.h"
#include "services/ColourAssistSetting.h"
#include "services/CommonFunctions.h"
#include "services/SoundBase.h"
#include "services/SystemEventManager.h"
#include "services/ToastManager.h"

namespace quorvel {
namespace {

std::string L(const std::string& phrase) { return ServiceCalls::Localize(phrase); }

void Show(Node* n, bool show) {
  if (n) n->SetActive(show);
}

void Event(const std::string& name, const std::optional<EventParameters>& params = std::nullopt) {
  CommonFunctions::AsyncLogEventToFlurry(name, params);
}

}  // namespace

float MainMenu::MenuHeightFor(int screenWidth, int screenHeight) {
  // A zero width would divide by zero, so it gets the normal card. 1080 x 1920 gives 1.78 and the
  // tall card; 1200 x 1600 gives 1.33 and the normal one.
  if (screenWidth <= 0) return kMenuHeight;
  return static_cast<float>(screenHeight) / static_cast<float>(screenWidth) > 1.5f ? kTallMenuHeight : kMenuHeight;
}

void MainMenu::setupMainMenuUI(int screenWidth, int screenHeight) {
  Show(widgets.mainMenuGiveUs5StarsButtonObj, true);
  if (widgets.mainMenuRt) widgets.mainMenuRt->rect.sizeDelta.y = MenuHeightFor(screenWidth, screenHeight);
}

void MainMenu::OpenMainMenu() {
  CrashReporter::Breadcrumb("[GameManager] Open main menu");
  // Both rows are brought up to date before the panel shows; the layout builds the colour mode's
  // text empty and relies on such a call to fill it.
  updateSoundSettingOfMainMenu();
  updateColourAssistOfMainMenu();
  if (Node* menu = widgets.mainMenuObj) {
    menu->SetAsLastSibling();
    Show(menu, true);
    if (Animator* a = menu->animator()) a->SetTrigger("Open");
  }
}

void MainMenu::CloseMainMenu() {
  CrashReporter::Breadcrumb("[GameManager] Close main menu");
  Show(widgets.mainMenuObj, false);
}

bool MainMenu::mainMenuShown() const { return widgets.mainMenuObj && widgets.mainMenuObj->activeInHierarchy(); }

void MainMenu::updateSoundSettingOfMainMenu() { Show(widgets.mainMenuSoundToggleImageObj, SoundBase::SoundEnabled()); }

void MainMenu::onToggleSound() {
  CrashReporter::Breadcrumb("[GameManager] Try to toggle sound");
  SoundBase::EnableSound(!SoundBase::SoundEnabled());
  // One switch: the music follows the sound.
  SoundBase::EnableMusic(SoundBase::SoundEnabled());
  // Read back after the change, so the click sound, the breadcrumb and the event go by the stored
  // setting. The sound is played and the music checked only when it is now on.
  const bool on = SoundBase::SoundEnabled();
  if (on) {
    ServiceCalls::PlaySound("normal_click");
    music_.CheckMusic(false, false, 0);
  }
  updateSoundSettingOfMainMenu();
  CrashReporter::Breadcrumb(std::string("[GameManager] Sound toggled, now SoundEnabled = ") + (on ? "True" : "False"));
  Event("ClickSoundSetting", EventParameters{{"set", on ? "on" : "off"}});
}

void MainMenu::updateColourAssistOfMainMenu() {
  Node* text = widgets.mainMenuColourAssistText;
  if (text && text->text()) text->text()->text = L(ColourAssistSetting::Phrase(ColourAssistSetting::Current()));
}

void MainMenu::onClickColourAssist() {
  const Vision next = ColourAssistSetting::Next(ColourAssistSetting::Current());
  // The mode is stored before the row is redrawn, because updateColourAssistOfMainMenu reads
  // Current() and not next.
  ColourAssistSetting::Choose(next);
  ServiceCalls::PlaySound("normal_click");
  updateColourAssistOfMainMenu();
  CrashReporter::Breadcrumb("[GameManager] Colour assist set to " + VisionSimulation::Name(next));
  Event("ClickColourAssist", EventParameters{{"set", VisionSimulation::Name(next)}});
}

void MainMenu::onClickGiveUs5Stars() {
  CrashReporter::Breadcrumb("[GameManager] onClick Rate Us");
  // The main store address goes first and the backup second, each paired with the message for its
  // own failure.
  CommonFunctions::OpenLinks(
      {{GlobalValue::appLinkAndroid(), "[onClickGiveUs5Stars] Exception when opening AndroidAppLink."},
       {GlobalValue::appLinkBackupAndroid(), "[onClickGiveUs5Stars] Exception when opening AndroidBackupAppLink."}});
  Event("GiveUs5Stars(Android)");
}

void MainMenu::onClickMoreGames() {
  CrashReporter::Breadcrumb("[GameManager] onClick More Games");
  ServiceCalls::PlaySound("normal_click");
  const std::string all =
      GlobalValue::urlBackupMyAndroidAppsPrefix() + GlobalValue::androidDeveloperName() + GlobalValue::urlFromQuorvelPostfix();
  CommonFunctions::OpenLinks({{GlobalValue::urlCompanyGames(), "[GameManager][MoreGames] Cannot open my Android Apps url"},
                              {all, "[GameManager][MoreGames] Cannot open all Android games url"}});
  Event("ClickMoreGames");
}

void MainMenu::onClickPrivacyPolicy() {
  CommonFunctions::OpenLinks(
      {{GlobalValue::urlPrivacyPolicyAndroid(), "[GameManager][onClickPrivacyPolicy] Cannot open the privacy policy url"}});
}

void MainMenu::onClickShareThisGame() {
  CrashReporter::Breadcrumb("[GameManager] onClick Share Game");
  ServiceCalls::PlaySound("normal_click");
  // A tap while the flag is set stops here: no second pair of tasks and no second event.
  if (isSharingGame) return;
  StartTask(owner_, shareWaitingCor());
  Event("ShareThisGame");
}

std::string MainMenu::ShareText() {
  return L("Let's play Quorvel together!") + "\n\niOS:\n" + GlobalValue::appLinkBackupIOS() + "\n\nAndroid:\n" +
         GlobalValue::appLinkBackupAndroid();
}

Task MainMenu::shareWaitingCor() {
  // Set before shareCor and the loop start: with the flag still false the first check would end
  // the wait at once.
  isSharingGame = true;
  SystemEventManager::EnableLoadingCanvas(true);
  StartTask(owner_, shareCor());
  // Usually left through the flag: shareCor drops it about 2 s in, after some ten checks.
  for (int checks = 0; checks < kShareChecks; ++checks) {
    co_await WaitForSeconds{kShareCheckSeconds};
    if (!isSharingGame) break;
  }
  SystemEventManager::EnableLoadingCanvas(false);
}

Task MainMenu::shareCor() {
  co_await NextFrame{};
  try {
    // The desktop's share sheet is the clipboard (the subject appName and the title
    // "Share via" have no place there); the toast says where the text went.
    if (PhoneSystem::Current().SetClipboardText(ShareText())) {
      ServiceCalls::Toast(L("The invitation is on the clipboard: paste it to share!"));
    } else {
      Log("[GameManager][shareCor] The clipboard refused the text");
      ServiceCalls::Toast(L("Oops! Something went wrong. Please try again later!"));
    }
  } catch (const std::exception& e) {
    Log(std::string("[GameManager][shareCor] Exception occurred: ") + e.what());
  }
  // Stands outside the try, so a logged std::exception still leads to the release. The pause keeps
  // the loading screen up after the toast is issued.
  co_await WaitForSeconds{kShareReleaseSeconds};
  isSharingGame = false;
}

Json MainMenu::Dump() const {
  Json j = Json::object();
  j["shown"] = mainMenuShown();
  // Reads the switch's "on" node and not SoundBase, so the dump tells what the menu displays; a
  // missing node counts as off.
  j["soundOn"] = widgets.mainMenuSoundToggleImageObj && widgets.mainMenuSoundToggleImageObj->activeSelf();
  j["height"] = widgets.mainMenuRt ? widgets.mainMenuRt->rect.sizeDelta.y : 0.0f;
  j["isSharingGame"] = isSharingGame;
  j["clipboard"] = PhoneSystem::Current().ClipboardText();
  return j;
}

}  // namespace quorvel
