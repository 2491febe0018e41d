/*
 * Looks phrases up in the localization table, fills in their numbered placeholders and opens a
 * one-button box through MessageBoxManager. The lookup runs before the formatting, so a
 * translation may place "{0}" and "{1}" in its own order. The static functions do not consult the
 * instance and work without one.
 */
#include "services/TextManager.h"

#include <cctype>

#include "platform/Localization.h"
#include "platform/base/Log.h"
#include "platform/MessageBoxManager.h"
#include "services/SoundBase.h"

namespace quorvel {

TextManager::TextManager() {
  if (instance_) {
    Log("[TextManager][Awake] A TextManager already exists; this one stays inert");
    return;
  }
  instance_ = this;
}

TextManager::~TextManager() {
  if (instance_ == this) instance_ = nullptr;
}

std::string TextManager::Format(std::string_view pattern, const std::vector<std::string>& args, bool* ok) {
  bool wellFormed = true;
  std::string out;
  out.reserve(pattern.size() + 16);
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    // Doubled braces are tested before placeholders, so "{{0}}" gives the literal "{0}", and
    // "{{{0}}}" gives the argument inside one pair of braces.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c == '{') {
      size_t j = i + 1;
      size_t index = 0;
      bool digits = false;
      // At most 6 digits: no index that large exists, and the sum cannot overflow.
      while (j < pattern.size() && j - i <= 6 && std::isdigit(static_cast<unsigned char>(pattern[j]))) {
        index = index * 10 + static_cast<size_t>(pattern[j] - '0');
        digits = true;
        ++j;
      }
      // The index is checked against the list before use. With the single argument "3", "{0} of
      // {1}" becomes "3 of {1}" and is reported as malformed.
      if (digits && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
        // The argument is copied whole and not scanned again, so braces inside it stay as they
        // are.
        out += args[index];
        i = j + 1;
        continue;
      }
      wellFormed = false;
    } else if (c == '}') {
      wellFormed = false;
    }
    out += c;
    ++i;
  }
  if (ok) *ok = wellFormed;
  return out;
}

std::string TextManager::localizeText(const std::string& phraseName) {
  if (auto translated = Localization::Translate(phraseName)) return *translated;
  return phraseName;
}

std::string TextManager::localizeText(const std::string& phraseName, const std::vector<std::string>& args) {
  const std::string pattern = localizeText(phraseName);
  bool ok = true;
  std::string out = Format(pattern, args, &ok);
  // A malformed pattern is just logged; the caller still gets the partly filled text.
  if (!ok) Log("[TextManager][localizeText] Cannot format \"" + pattern + "\" with " + std::to_string(args.size()) + " arguments");
  return out;
}

void TextManager::PopMessageBox(const std::string& title, const std::string& body) {
  // The handler captures nothing and works from the box it is handed, so it does not depend on
  // this call's arguments still being alive when the button is clicked.
  auto onOk = [](const MessageBoxInfo& box, const MessageBoxButtonInfo& button) {
    Log("Button: " + button.text + " was clicked on box: " + box.id);
    SoundBase::PlaySound("normal_click", 0, 1.0f);
    MessageBoxManager::Close(box.id);
  };
  // Title and body are passed on as given, so callers localize them first; the button label is
  // localized here. Each box opened here carries the same id.
  MessageBoxManager::Show(MessageBoxInfo(kMessageBoxId, kBoxLayout, title, body,
                                         {MessageBoxButtonInfo(localizeText("OK"), kButtonLayout, onOk)}));
}

int TextManager::GetCurrentQueuedMessageBoxCount() { return MessageBoxManager::QueuedCount(); }

int TextManager::GetCurrentActiveMessageBoxCount() { return MessageBoxManager::ActiveCount(); }

}  // namespace quorvel
