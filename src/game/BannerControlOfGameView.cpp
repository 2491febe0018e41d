/*
 * Watches the view from one Update to the next and calls showBanner(false) once on each change
 * from shown to hidden; a view hidden from the start triggers nothing.
 */
#include "game/BannerControlOfGameView.h"


#include "platform/base/CrashReporter.h"
#include "platform/Node.h"

namespace quorvel {

BannerControlOfGameView::BannerControlOfGameView(Node& gameView, std::function<void(bool)> showBanner)
    : gameView_(gameView), showBanner_(std::move(showBanner)), wasShown_(gameView.activeInHierarchy()) {}

void BannerControlOfGameView::Update() {
  const bool shown = gameView_.activeInHierarchy();
  if (wasShown_ && !shown) {
    CrashReporter::Breadcrumb("Hide banner with the game view");
    if (showBanner_) showBanner_(false);
  }
  wasShown_ = shown;
}

}  // namespace quorvel
