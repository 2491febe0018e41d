#include "game/BannerControlOfGameView.h"

#include "platform/base/CrashReporter.h"
#include "platform/Node.h"

namespace quorvel {

BannerControlOfGameView::BannerControlOfGameView(Node& gameView)
    : gameView_(gameView), wasShown_(gameView.activeInHierarchy()) {}

void BannerControlOfGameView::Update() {
  const bool shown = gameView_.activeInHierarchy();
  if (wasShown_ && !shown) {
    CrashReporter::Breadcrumb("Hide banner with the game view");
    if (showBanner) showBanner(false);
  }
  wasShown_ = shown;
}

}  // namespace quorvel
