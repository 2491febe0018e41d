#include "game/ServiceCalls.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/MessageBoxManager.h"
#include "services/SoundBase.h"
#include "services/SystemHintManager.h"
#include "services/TextManager.h"
#include "services/ToastManager.h"

namespace quorvel {

std::string ServiceCalls::Localize(const std::string& phraseName, const std::vector<std::string>& args) {
  return args.empty() ? TextManager::localizeText(phraseName) : TextManager::localizeText(phraseName, args);
}

void ServiceCalls::Toast(const std::string& text) { ToastManager::PopToast(text); }

void ServiceCalls::PopSystemHint(const std::string& text) { SystemHintManager::PopSystemHint(text); }

void ServiceCalls::PlaySound(const std::string& name, int index, float volume) {
  SoundBase::PlaySound(name, index, volume);
}

void ServiceCalls::PlayMusic(const std::string& name, bool dontReplace) { SoundBase::PlayMusic(name, dontReplace); }

void ServiceCalls::StopMusic() { SoundBase::StopMusic(); }

void ServiceCalls::MusicVolume(float volume) { SoundBase::MusicVolume(volume); }

bool ServiceCalls::MusicEnabled() { return SoundBase::MusicEnabled(); }

float ServiceCalls::SavedMusicValue() { return SoundBase::SavedMusicValue(); }

void ServiceCalls::CheckSound() { SoundBase::CheckSound(); }

void ServiceCalls::PopMessageBox(const std::string& header, const std::string& body,
                                 const std::vector<std::string>& buttons, const MessageBoxButtonCallback& onClick) {
  // A failing handler must not leave the box's click.
  MessageBoxButtonCallback guarded = [onClick](const MessageBoxInfo& box, const MessageBoxButtonInfo& button) {
    try {
      if (onClick) onClick(box, button);
    } catch (const std::exception& e) {
      Log(std::string("[GameManager][MessageBox] Exception occurred: ") + e.what());
    }
  };
  std::vector<MessageBoxButtonInfo> infos;
  infos.reserve(buttons.size());
  for (const std::string& text : buttons) infos.emplace_back(text, MessageBoxManager::kButtonLayout, guarded);
  MessageBoxManager::Show(
      MessageBoxInfo(TextManager::kMessageBoxId, MessageBoxManager::kBoxLayout, header, body, std::move(infos)));
}

void ServiceCalls::CloseMessageBox(const std::string& id) { MessageBoxManager::Close(id); }

void ServiceCalls::CloseAllMessageBoxes() { MessageBoxManager::CloseAll(); }

int ServiceCalls::OpenMessageBoxCount() { return MessageBoxManager::ActiveCount() + MessageBoxManager::QueuedCount(); }

}  // namespace quorvel
