#pragma once
// Every text the player sees passes through localizeText: phrase names are the
// English texts, translated when the current language's table has them. Also opens
// the plain one-button message box. One object lives for the whole run (the first
// becomes `instance`, a later one stays inert); its functions are class-wide.
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

class TextManager {
 public:
  static constexpr const char* kMessageBoxId = "messageBoxID";
  static constexpr const char* kBoxLayout = "CustomMessageBox";
  static constexpr const char* kButtonLayout = "CustomMessageButton";

  TextManager();
  ~TextManager();
  TextManager(const TextManager&) = delete;
  TextManager& operator=(const TextManager&) = delete;

  static TextManager* instance() { return instance_; }

  // The translation, or the phrase name itself when there is none.
  static std::string localizeText(const std::string& phraseName);
  // The same, then "{0}", "{1}"... replaced by the arguments ("{{" and "}}" are braces).
  static std::string localizeText(const std::string& phraseName, const std::vector<std::string>& args);

  // A box with one "OK" button that closes it.
  static void PopMessageBox(const std::string& title, const std::string& body);
  static int GetCurrentQueuedMessageBoxCount();
  static int GetCurrentActiveMessageBoxCount();

  // Composite formatting. A placeholder without its argument, or a brace that opens
  // nothing, stays as written; `ok` tells whether the pattern was well formed.
  static std::string Format(std::string_view pattern, const std::vector<std::string>& args, bool* ok = nullptr);

 private:
  static inline TextManager* instance_ = nullptr;
};

}  // namespace quorvel
