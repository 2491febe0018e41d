#pragma once
// The phone system on a desktop: locale from the environment, uname for the
// system's description, xdg-open for links, and the front end's screen query.
#include <functional>
#include <string>
#include <utility>

#include "platform/PhoneSystem.h"

namespace quorvel {

// The system clipboard of a windowed run; without it the text stays in memory.
struct ClipboardAccess {
  std::function<bool(const std::string&)> set;
  std::function<std::string()> get;
};

class DesktopPhoneSystem : public PhoneSystem {
 public:
  // screenQuery is the front end's; without one Screen() throws "no screen".
  explicit DesktopPhoneSystem(std::function<ScreenMetrics()> screenQuery = {}, ClipboardAccess clipboard = {})
      : screenQuery_(std::move(screenQuery)), clipboard_(std::move(clipboard)) {}

  ScreenMetrics Screen() override;
  std::string CultureName() override;
  std::string SystemLanguage() override;
  std::string OperatingSystemDescription() override;
  std::shared_ptr<const LinkOpening> OpenUrl(const std::string& url) override;
  std::chrono::system_clock::time_point Now() override;
  bool SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override;

  // "en_US.UTF-8" -> "en-US"; "C", "POSIX" and "" -> "".
  static std::string CultureFromLocale(const std::string& locale);
  // "zh-CN" -> "ChineseSimplified", "de-DE" -> "German"; "" when unknown.
  static std::string LanguageFromCulture(const std::string& culture);

 private:
  std::function<ScreenMetrics()> screenQuery_;
  ClipboardAccess clipboard_;
};

}  // namespace quorvel
