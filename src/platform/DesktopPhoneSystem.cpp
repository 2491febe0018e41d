/*
 * Answers the game's questions about the system from the environment, uname and callbacks handed
 * in by the front end. The language is derived in steps: an environment variable gives a locale,
 * the locale a culture name, and the culture a language name. An installed PhoneSystem takes the
 * place of the desktop one until Set(nullptr).
 */
#include "platform/DesktopPhoneSystem.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "platform/LinkOpener.h"

namespace quorvel {
namespace {

PhoneSystem* gInstalled = nullptr;

std::string Lower(std::string s) {
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

PhoneSystem& PhoneSystem::Current() {
  static DesktopPhoneSystem desktop;
  return gInstalled ? *gInstalled : desktop;
}

void PhoneSystem::Set(PhoneSystem* system) { gInstalled = system; }

ScreenMetrics DesktopPhoneSystem::Screen() {
  if (!screenQuery_) throw std::runtime_error("no screen");
  return screenQuery_();
}

std::string DesktopPhoneSystem::CultureFromLocale(const std::string& locale) {
  // Cuts the encoding or modifier: "de_DE@euro" gives "de_DE". With neither present, find_first_of
  // returns npos and the whole name stays.
  std::string name = locale.substr(0, locale.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "";
  std::replace(name.begin(), name.end(), '_', '-');
  return name;
}

std::string DesktopPhoneSystem::LanguageFromCulture(const std::string& culture) {
  const std::string c = Lower(culture);
  // The Simplified forms must be tested before the general "zh" prefix, which sends the rest, such
  // as "zh-TW" or a bare "zh", to Traditional.
  if (c == "zh-cn" || c == "zh-sg" || c.starts_with("zh-hans")) return "ChineseSimplified";
  if (c.starts_with("zh")) return "ChineseTraditional";
  static const std::map<std::string, std::string> kNames = {
      {"en", "English"}, {"de", "German"},  {"fr", "French"},   {"es", "Spanish"},   {"it", "Italian"},
      {"ja", "Japanese"}, {"ko", "Korean"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"nl", "Dutch"}};
  auto it = kNames.find(c.substr(0, c.find('-')));
  return it == kNames.end() ? "" : it->second;
}

std::string DesktopPhoneSystem::CultureName() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // An empty variable counts as unset. The first one with text decides, so LC_ALL=C gives ""
    // even when LANG names a language.
    if (v && *v) return CultureFromLocale(v);
  }
  return "";
}

std::string DesktopPhoneSystem::SystemLanguage() { return LanguageFromCulture(CultureName()); }

std::string DesktopPhoneSystem::OperatingSystemDescription() {
  struct utsname u {};
  if (::uname(&u) != 0) throw std::runtime_error("uname failed");
  return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

std::shared_ptr<const LinkOpening> DesktopPhoneSystem::OpenUrl(const std::string& url) {
  return LinkOpener::Open(url);
}

std::chrono::system_clock::time_point DesktopPhoneSystem::Now() { return std::chrono::system_clock::now(); }

bool DesktopPhoneSystem::SetClipboardText(const std::string& text) {
  // Each callback is checked by itself; a missing one falls back to the base class.
  return clipboard_.set ? clipboard_.set(text) : PhoneSystem::SetClipboardText(text);
}

std::string DesktopPhoneSystem::ClipboardText() {
  return clipboard_.get ? clipboard_.get() : PhoneSystem::ClipboardText();
}

}  // namespace quorvel
