#include "game/ServiceCalls.h"

#include <cctype>

#include "platform/Log.h"
#include "services/SoundBase.h"

namespace quorvel {

std::string ServiceCalls::Format(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == '{') {
      size_t j = i + 1;
      size_t index = 0;
      bool digits = false;
      while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])) && j - i < 4) {
        index = index * 10 + static_cast<size_t>(pattern[j] - '0');
        digits = true;
        ++j;
      }
      if (digits && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
        out += args[index];
        i = j + 1;
        continue;
      }
    }
    out += pattern[i++];
  }
  return out;
}

std::string ServiceCalls::Localize(const std::string& phraseName, const std::vector<std::string>& args) {
  return Format(phraseName, args);
}

void ServiceCalls::Toast(const std::string& text) { Log("[ToastManager][PopToast] " + text); }

void ServiceCalls::PlaySound(const std::string& name, int index, float volume) {
  SoundBase::PlaySound(name, index, volume);
}

void ServiceCalls::PlayMusic(const std::string& name, bool dontReplace) { SoundBase::PlayMusic(name, dontReplace); }

void ServiceCalls::StopMusic() { SoundBase::StopMusic(); }

void ServiceCalls::MusicVolume(float volume) { SoundBase::MusicVolume(volume); }

bool ServiceCalls::MusicEnabled() { return SoundBase::MusicEnabled(); }

float ServiceCalls::SavedMusicValue() { return SoundBase::SavedMusicValue(); }

void ServiceCalls::CheckSound() { SoundBase::CheckSound(); }

namespace {
std::vector<DialogBox>& Boxes() {
  static std::vector<DialogBox> boxes;
  return boxes;
}
}  // namespace

void ServiceCalls::PopMessageBox(DialogBox box) { Boxes().push_back(std::move(box)); }

void ServiceCalls::CloseMessageBox(const std::string& id) {
  auto& boxes = Boxes();
  for (auto it = boxes.begin(); it != boxes.end(); ++it) {
    if (it->id == id) {
      boxes.erase(it);
      return;
    }
  }
}

void ServiceCalls::CloseAllMessageBoxes() { Boxes().clear(); }

int ServiceCalls::OpenMessageBoxCount() { return static_cast<int>(Boxes().size()); }

const std::vector<DialogBox>& ServiceCalls::OpenMessageBoxes() { return Boxes(); }

bool ServiceCalls::PressMessageBoxButton(const std::string& text) {
  if (Boxes().empty()) return false;
  const DialogBox box = Boxes().back();
  for (const DialogButton& b : box.buttons) {
    if (b.text == text) {
      if (b.onClick) b.onClick(DialogBoxInfo{box.id}, DialogButtonInfo{b.text});
      return true;
    }
  }
  return false;
}

}  // namespace quorvel
