#pragma once
// The game's calls into the app services (text, toasts, sound, message boxes),
// gathered in one place so that each is a single line naming the service it uses.
#include <string>
#include <vector>

#include "platform/MessageBoxInfo.h"

namespace quorvel {

class ServiceCalls {
 public:
  // The phrase translated, "{0}", "{1}"... replaced by args.
  static std::string Localize(const std::string& phraseName, const std::vector<std::string>& args = {});
  static void Toast(const std::string& text);
  static void PopSystemHint(const std::string& text);
  static void PlaySound(const std::string& name, int index = 0, float volume = 1.0f);
  static void PlayMusic(const std::string& name, bool dontReplace);
  static void StopMusic();
  static void MusicVolume(float volume);
  static bool MusicEnabled();
  static float SavedMusicValue();
  static void CheckSound();

  // Message boxes of the game's dialogs: identifier "messageBoxID", the custom box
  // layout, and the custom button layout for every button.
  static void PopMessageBox(const std::string& header, const std::string& body,
                            const std::vector<std::string>& buttons, const MessageBoxButtonCallback& onClick);
  static void CloseMessageBox(const std::string& id);
  static void CloseAllMessageBoxes();
  static int OpenMessageBoxCount();
};

}  // namespace quorvel
