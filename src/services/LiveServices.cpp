/*
 * Forwards each port call to the static front of the matching service, adapting arguments where
 * the two differ. Ask does the most: it wraps the caller's handler, builds one button for each
 * label and shows the box.
 */
#include "services/LiveServices.h"

#include <exception>
#include <optional>

#include "platform/MessageBoxManager.h"
#include "platform/base/Log.h"
#include "services/CommonFunctions.h"
#include "services/SoundBase.h"
#include "services/TextManager.h"
#include "services/ToastManager.h"

namespace quorvel {

std::string LiveServices::Localize(const std::string& phrase, const std::vector<std::string>& args) const {
  return args.empty() ? TextManager::localizeText(phrase) : TextManager::localizeText(phrase, args);
}

void LiveServices::Ask(const std::string& header, const std::string& body, const std::vector<std::string>& buttons,
                       const MessageBoxButtonCallback& onClick) {
  // A failing handler must not leave the box's click.
  MessageBoxButtonCallback guarded = [onClick](const MessageBoxInfo& box, const MessageBoxButtonInfo& button) {
    try {
      // An empty handler is accepted: the click then does nothing here.
      if (onClick) onClick(box, button);
    } catch (const std::exception& e) {
      Log(std::string("[GameManager][MessageBox] Exception occurred: ") + e.what());
    }
  };
  std::vector<MessageBoxButtonInfo> infos;
  infos.reserve(buttons.size());
  // The buttons share one handler, which must tell from its button argument which was pressed.
  for (const std::string& text : buttons) infos.emplace_back(text, MessageBoxManager::kButtonLayout, guarded);
  // Boxes raised here carry the same id, so Close cannot tell two of them apart by it.
  MessageBoxManager::Show(
      MessageBoxInfo(TextManager::kMessageBoxId, MessageBoxManager::kBoxLayout, header, body, std::move(infos)));
}

void LiveServices::Close(const std::string& boxId) { MessageBoxManager::Close(boxId); }

void LiveServices::Toast(const std::string& text) { ToastManager::PopToast(text); }

// The index matters only for "star", which therefore plays its first clip.
void LiveServices::Play(const std::string& name) { SoundBase::PlaySound(name, 0, 1.0f); }

void LiveServices::LogEvent(const std::string& name, const EventParams& params) {
  // An empty list is passed on as no parameters at all.
  CommonFunctions::AsyncLogEventToFlurry(name, params.empty() ? std::nullopt : std::optional(params));
}

}  // namespace quorvel
