/*
 * Polls SaveStatus each frame and turns a pending reason into a message box with a single OK
 * button. Exceptions are logged here, so a failed notice does not leave Update.
 */
#include "services/SaveFailureNotice.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/MessageBoxManager.h"
#include "platform/base/SaveStatus.h"
#include "services/TextManager.h"

namespace quorvel {

void SaveFailureNotice::Update() {
  try {
    // Tested before TakeNotice, so a reason is not taken while there is no manager to show it.
    if (!MessageBoxManager::instance()) return;  // nothing to show it with yet
    const auto reason = SaveStatus::TakeNotice();
    if (!reason) return;
    std::vector<MessageBoxButtonInfo> buttons;
    // The click closes the box by the id it is handed.
    buttons.emplace_back(TextManager::localizeText("OK"), MessageBoxManager::kButtonLayout,
                         [](const MessageBoxInfo& box, const MessageBoxButtonInfo&) { MessageBoxManager::Close(box.id); });
    MessageBoxManager::Show(MessageBoxInfo(
        kBoxId, MessageBoxManager::kBoxLayout, TextManager::localizeText("Progress cannot be saved"),
        TextManager::localizeText("Your progress cannot be saved on this device: {0}", {*reason}), std::move(buttons)));
  } catch (const std::exception& e) {
    Log(std::string("[SaveFailureNotice][Update] Exception occurred: ") + e.what());
  }
}

}  // namespace quorvel
