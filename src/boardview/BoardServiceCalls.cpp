#include "boardview/BoardServiceCalls.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "services/SoundBase.h"

namespace quorvel {

void BoardServiceCalls::PlaySound(std::string_view name) { SoundBase::PlaySound(std::string(name), 0, 1.0f); }

// Until the text service exists: the phrase name is its own English text.
std::string BoardServiceCalls::Localize(const std::string& phraseName, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(phraseName.size());
  for (size_t i = 0; i < phraseName.size(); ++i) {
    if (phraseName[i] == '{') {
      const size_t close = phraseName.find('}', i);
      if (close != std::string::npos && close > i + 1 && close - i <= 4) {
        const std::string digits = phraseName.substr(i + 1, close - i - 1);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
          const size_t index = std::stoul(digits);
          if (index < args.size()) {
            out += args[index];
            i = close;
            continue;
          }
        }
      }
    }
    out += phraseName[i];
  }
  return out;
}

// Until the system hint service exists these show nothing.
void BoardServiceCalls::PopSystemHint(const std::string&) {}
void BoardServiceCalls::StopSystemHint() {}

// Until the device helpers exist: a diagonal above 6.5 inches with the long side
// less than twice the short one.
bool BoardServiceCalls::IsTablet() {
  const Engine* e = Engine::Current();
  if (!e || e->dpi() <= 0) return false;
  const int w = e->screenWidth(), h = e->screenHeight();
  const double diagonal = std::hypot(static_cast<double>(w), static_cast<double>(h)) / e->dpi();
  if (diagonal <= 6.5) return false;
  return std::max(w, h) / std::max(1, std::min(w, h)) <= 1;
}

}  // namespace quorvel
