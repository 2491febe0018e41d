#pragma once
// The game's few calls into the app services (text, toasts, sound), gathered in one
// place so that each is a single line to point at the service that serves it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct DialogBoxInfo {
  std::string id;
};
struct DialogButtonInfo {
  std::string text;
};
struct DialogButton {
  std::string text;
  std::function<void(const DialogBoxInfo&, const DialogButtonInfo&)> onClick;
};
struct DialogBox {
  std::string id, layout, header, body;
  std::vector<DialogButton> buttons;
};

class ServiceCalls {
 public:
  // The phrase translated, "{0}", "{1}"... replaced by args.
  static std::string Localize(const std::string& phraseName, const std::vector<std::string>& args = {});
  static void Toast(const std::string& text);
  static void PlaySound(const std::string& name, int index = 0, float volume = 1.0f);
  static void PlayMusic(const std::string& name, bool dontReplace);
  static void StopMusic();
  static void MusicVolume(float volume);
  static bool MusicEnabled();
  static float SavedMusicValue();
  static void CheckSound();

  // Message boxes: queued by id; a handler closes its own box.
  static void PopMessageBox(DialogBox box);
  static void CloseMessageBox(const std::string& id);
  static void CloseAllMessageBoxes();
  static int OpenMessageBoxCount();
  static const std::vector<DialogBox>& OpenMessageBoxes();
  // Presses a button of the top-most box (automation and tests).
  static bool PressMessageBoxButton(const std::string& text);

  // "{0}"-style composite formatting; a placeholder without an argument stays as it is.
  static std::string Format(std::string_view pattern, const std::vector<std::string>& args);
};

}  // namespace quorvel
