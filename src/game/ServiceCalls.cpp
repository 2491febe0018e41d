/*
 * Forwards the game's static calls to the services that do the work and keeps no state of its own.
 * Text, toasts, system hints and sound go straight to static methods of their service. Message
 * boxes take two routes: opening one goes through a temporary LiveServices object, while closing
 * and counting go to MessageBoxManager.
 */
#include "game/ServiceCalls.h"


#include "platform/MessageBoxManager.h"
#include "services/LiveServices.h"
#include "services/SoundBase.h"
#include "services/SystemHintManager.h"
#include "services/TextManager.h"
#include "services/ToastManager.h"

namespace quorvel {

std::string ServiceCalls::Localize(const std::string& phraseName, const std::vector<std::string>& args) {
  // An empty args list picks the one-argument overload, so a plain phrase never reaches the
  // overload that takes a list.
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
  LiveServices().Ask(header, body, buttons, onClick);
}

void ServiceCalls::CloseMessageBox(const std::string& id) { MessageBoxManager::Close(id); }

void ServiceCalls::CloseAllMessageBoxes() { MessageBoxManager::CloseAll(); }

// Adds queued boxes to active ones: one active and two queued give 3, and 0 means that none is
// active and none is queued.
int ServiceCalls::OpenMessageBoxCount() { return MessageBoxManager::ActiveCount() + MessageBoxManager::QueuedCount(); }

}  // namespace quorvel
