#pragma once
// What the game asks of the device it runs on: the screen's size and density, the
// culture and language, the operating system's description, opening a link, and
// the wall clock. Tests install a fake; the desktop one is the default.
#include <chrono>
#include <memory>
#include <string>

#include "platform/LinkOpening.h"

namespace quorvel {

struct ScreenMetrics {
  int width = 0;
  int height = 0;
  float dpi = 0;
};

class PhoneSystem {
 public:
  virtual ~PhoneSystem() = default;
  // Throws when the screen cannot be queried.
  virtual ScreenMetrics Screen() = 0;
  // The culture's name, for example "en-US"; "" when none is set.
  virtual std::string CultureName() = 0;
  // The system language's name, for example "English" or "ChineseSimplified".
  virtual std::string SystemLanguage() = 0;
  virtual std::string OperatingSystemDescription() = 0;
  // Starts opening a link; the opening says later whether the system opened it.
  virtual std::shared_ptr<const LinkOpening> OpenUrl(const std::string& url) = 0;
  virtual std::chrono::system_clock::time_point Now() = 0;
  // A desktop has no share sheet: a share goes to the clipboard. This one keeps the
  // text in memory (headless runs, tests); the desktop's may use the system's.
  virtual bool SetClipboardText(const std::string& text) {
    clipboard_ = text;
    return true;
  }
  virtual std::string ClipboardText() { return clipboard_; }

  static PhoneSystem& Current();
  // nullptr puts the desktop one back. Main thread, at start-up or in tests.
  static void Set(PhoneSystem* system);

 private:
  std::string clipboard_;
};

}  // namespace quorvel
