/*
 * Forwards the board view's requests to the static sound, text and hint services, and judges from
 * pixels and dpi whether the screen is a tablet's.
 */
#include "boardview/BoardServiceCalls.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "services/SoundBase.h"
#include "services/SystemHintManager.h"
#include "services/TextManager.h"

namespace quorvel {

void BoardServiceCalls::PlaySound(std::string_view name) { SoundBase::PlaySound(std::string(name), 0, 1.0f); }

std::string BoardServiceCalls::Localize(const std::string& phraseName, const std::vector<std::string>& args) {
  return args.empty() ? TextManager::localizeText(phraseName) : TextManager::localizeText(phraseName, args);
}

void BoardServiceCalls::PopSystemHint(const std::string& text) { SystemHintManager::PopSystemHint(text); }

void BoardServiceCalls::StopSystemHint() { SystemHintManager::ForceStopSystemHint(); }

// Until the device helpers exist: a diagonal above 6.5 inches with the long side
// less than twice the short one.
bool BoardServiceCalls::IsTablet() {
  const Engine* e = Engine::Current();
  // Without an engine or a positive dpi no size in inches can be worked out, so the answer is
  // false.
  if (!e || e->dpi() <= 0) return false;
  const int w = e->screenWidth(), h = e->screenHeight();
  const double diagonal = std::hypot(static_cast<double>(w), static_cast<double>(h)) / e->dpi();
  if (diagonal <= 6.5) return false;
  // Integer division: 2048 x 1536 gives 1 and passes, 2000 x 1000 gives 2 and fails.
  return std::max(w, h) / std::max(1, std::min(w, h)) <= 1;
}

}  // namespace quorvel
