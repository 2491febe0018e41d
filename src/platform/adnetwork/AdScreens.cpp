/*
 * Builds adverts as nodes under one "Ads" overlay and runs their timing as tasks on the
 * full-screen node. A Show call stores the callbacks, resets the earned state, builds the screen
 * and starts its tasks; the close button, the Back key and the end of a rewarded countdown all go
 * through PostClose to CloseFullScreen, which destroys the screen and then reports the outcome.
 * The node pointers refer to nodes of the engine's tree and are cleared when their part is removed
 * or another engine is found running. The banner lives beside the full-screen advert and has its
 * own click handler.
 */
#include "platform/adnetwork/AdScreens.h"

#include <cmath>
#include <exception>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "platform/Text.h"

namespace quorvel {
namespace {

constexpr Color kWhite = Color::RGB(0xFFFFFF);

// The advert's own words in the player's language; a creative's brand name stays.
std::string Tr(const std::string& phrase) { return Localization::Translate(phrase).value_or(phrase); }

Node& Label(Node& parent, const std::string& name, const std::string& text, float size, Color color, bool bold) {
  Node& n = parent.AddChild(name);
  n.AddText(text, size, color).Bold(bold).AutoSize(size * 0.5f);
  return n;
}

// Guarded click: nothing a callback throws leaves the event system.
void OnClick(Node& node, const char* op, std::function<void()> fn) {
  node.AddButton([op, fn = std::move(fn)] {
    try {
      if (fn) fn();
    } catch (const std::exception& e) {
      Log(std::string("[AdScreens][") + op + "] Exception occurred: " + e.what());
    }
  });
}

Node& Pill(Node& parent, const std::string& name, const std::string& label, Color color, Color textColor) {
  Node& b = parent.AddChild(name);
  b.AddImage(color).RoundedRect(60);
  Node& t = Label(b, "Label", label, 48, textColor, true);
  t.Stretch(24, 0, 24, 0);
  return b;
}

// The "Ad" mark every advert carries.
void AdBadge(Node& parent, Vec2 anchor, Vec2 pos, float scale) {
  Node& badge = parent.AddChild("AdBadge");
  badge.At(anchor, pos, {86 * scale, 50 * scale}, anchor);
  badge.AddImage(palette::primary).RoundedRect(12 * scale);
  Label(badge, "Text", Tr("Ad"), 34 * scale, palette::text, true).Stretch();
}

// The game's icon in the creative: a rounded tile with a gradient and a star.
Node& GameIcon(Node& parent, const AdCreative& creative, float size) {
  Node& icon = parent.AddChild("Icon");
  Image& tile = icon.AddImage(Color::RGB(creative.colorTop)).RoundedRect(size * 0.22f);
  tile.gradientBottom = Color::RGB(creative.colorBottom);
  Node& star = icon.AddChild("Star");
  star.Stretch(size * 0.2f, size * 0.2f, size * 0.2f, size * 0.2f);
  star.AddImage(kWhite.WithAlpha(0.92f)).Star(5, 0.48f);
  icon.rect.sizeDelta = {size, size};
  return icon;
}

}  // namespace

AdScreens::AdScreens() = default;

// The overlay belongs to the engine's tree; an engine that is gone took it along.
AdScreens::~AdScreens() {
  if (overlay_ && engine_ && engine_ == Engine::Current()) engine_->root().DestroyChild(overlay_);
}

// Returns the shared parent of all adverts, creating it on first use and again after the engine
// has changed. Each call also moves it to the front.
Node& AdScreens::Overlay() {
  Engine* e = Engine::Current();
  if (overlay_ && engine_ != e) {
    // These nodes belonged to another engine's tree, so they are forgotten rather than destroyed.
    overlay_ = banner_ = fullScreen_ = closeButton_ = progressFill_ = nullptr;
    countdownText_ = nullptr;
  }
  if (!overlay_) {
    engine_ = e;
    overlay_ = &e->root().AddChild("Ads");
    overlay_->Stretch();
  }
  // Adverts cover everything the game draws, dialogs too.
  overlay_->SetAsLastSibling();
  return *overlay_;
}

// ---- Banner ----

void AdScreens::ShowBanner(const AdCreative& creative, AdSize size, std::function<void()> onClick) {
  // Only one banner exists at a time; without this, banner_ would lose track of the old node.
  HideBanner();
  Node& b = Overlay().AddChild("Banner");
  banner_ = &b;
  // Anchors from x 0 to 1, both at y 1, stretch the strip along the bottom edge, so sizeDelta adds
  // no width and only sets the height.
  b.rect.anchorMin = {0, 1};
  b.rect.anchorMax = {1, 1};
  b.rect.pivot = {0.5f, 1};
  b.rect.sizeDelta = {0, size.height};
  b.rect.anchoredPosition = {0, 0};
  b.blocksRaycasts = true;
  Image& bg = b.AddImage(Color::RGB(creative.colorTop));
  bg.gradientBottom = Color::RGB(creative.colorBottom);
  // The left side is laid out in fractions of the height: at h = 100 the icon spans x 20 to 92,
  // the text starts at 108, the title takes y 12 to 52 and the tagline 52 to 84.
  const float h = size.height;
  Node& icon = GameIcon(b, creative, h * 0.72f);
  icon.At({0, 0.5f}, {h * 0.2f, 0}, {h * 0.72f, h * 0.72f}, {0, 0.5f});
  Node& title = Label(b, "Title", creative.title, h * 0.3f, kWhite, true);
  title.At({0, 0}, {h * 1.08f, h * 0.12f}, {560, h * 0.4f}, {0, 0});
  title.text()->Align(HAlign::Left);
  Node& tagline = Label(b, "Tagline", Tr(creative.tagline), h * 0.2f, kWhite.WithAlpha(0.85f), false);
  tagline.At({0, 0}, {h * 1.08f, h * 0.52f}, {560, h * 0.32f}, {0, 0});
  tagline.text()->Align(HAlign::Left);
  Node& cta = Pill(b, "CallToAction", Tr(creative.callToAction), palette::primary, palette::text);
  cta.At({1, 0.5f}, {-h * 0.2f, 0}, {250, h * 0.5f}, {1, 0.5f});
  OnClick(cta, "BannerClick", std::move(onClick));
  AdBadge(b, {0, 0}, {6, 6}, 0.6f);
  // A full-screen advert stays over a banner that arrives while it shows.
  if (fullScreen_) fullScreen_->SetAsLastSibling();
}

void AdScreens::HideBanner() {
  if (!banner_) return;
  // A node without a parent has nobody to destroy it through, so it is only forgotten.
  if (banner_->parent()) banner_->parent()->DestroyChild(banner_);
  banner_ = nullptr;
}

bool AdScreens::bannerShown() const { return banner_ && banner_->activeInHierarchy(); }

// ---- Full screen ----

void AdScreens::BuildFullScreen(const AdCreative& creative, bool rewarded) {
  // Destroying an earlier screen also ends the tasks it owns, so an old countdown cannot set
  // earned_ for the new advert.
  if (fullScreen_ && fullScreen_->parent()) fullScreen_->parent()->DestroyChild(fullScreen_);
  Node& f = Overlay().AddChild(rewarded ? "Rewarded" : "Interstitial");
  fullScreen_ = &f;
  f.Stretch();
  f.blocksRaycasts = true;
  Image& bg = f.AddImage(Color::RGB(creative.colorTop));
  bg.gradientBottom = Color::RGB(creative.colorBottom);

  // The moving part of the creative: floating tiles around the game's icon.
  Node& art = f.AddChild("Art");
  art.At({0.5f, 0.4f}, {0, 0}, {900, 900});
  for (int i = 0; i < 6; ++i) {
    Node& tile = art.AddChild("Tile" + std::to_string(i));
    tile.At({0.5f, 0.5f}, {0, 0}, {150, 150});
    // The remainder gives opacities of 0.18, 0.24 and 0.30, each on two of the six tiles.
    tile.AddImage(kWhite.WithAlpha(0.18f + 0.06f * static_cast<float>(i % 3))).RoundedRect(34);
  }
  Node& icon = GameIcon(art, creative, 360);
  icon.At({0.5f, 0.5f}, {0, 0}, {360, 360});
  icon.image()->color = kWhite.WithAlpha(0.2f);

  Node& title = Label(f, "Title", creative.title, 110, kWhite, true);
  title.At({0.5f, 0.64f}, {0, 0}, {960, 150});
  Node& tagline = Label(f, "Tagline", Tr(creative.tagline), 54, kWhite.WithAlpha(0.9f), false);
  tagline.At({0.5f, 0.64f}, {0, 150}, {900, 140});
  tagline.text()->Wrap();
  Node& cta = Pill(f, "CallToAction", Tr(creative.callToAction), palette::primary, palette::text);
  cta.At({0.5f, 0.86f}, {0, 0}, {560, 140});
  OnClick(cta, "FullScreenClick", [this] {
    // Looked up at the tap, not captured when the screen is built, so it follows whatever the Show
    // call stored.
    if (callbacks_.onClick) callbacks_.onClick();
  });
  AdBadge(f, {0, 0}, {40, 60}, 1.0f);

  Node& close = f.AddChild("CloseButton");
  closeButton_ = &close;
  close.At({1, 0}, {-40, 40}, {130, 130}, {1, 0});
  close.AddImage(Color::RGB(0x000000, 0.45f)).Circle();
  Label(close, "X", "\xC3\x97", 84, kWhite, true).Stretch(0, -8, 0, 0);
  // Closed on the next frame: the button's own handler must not destroy the button.
  OnClick(close, "Close", [this] {
    PostClose();
  });

  // Cleared for both kinds, since they may point into the screen destroyed above and an
  // interstitial creates neither.
  countdownText_ = nullptr;
  progressFill_ = nullptr;
  if (!rewarded) return;
  Node& pill = f.AddChild("Countdown");
  pill.At({0.5f, 0}, {0, 60}, {560, 110}, {0.5f, 0});
  pill.AddImage(Color::RGB(0x000000, 0.45f)).RoundedRect(55);
  countdownText_ = Label(pill, "Text", "", 50, kWhite, true).text();
  pill.Find("Text")->Stretch(20, 0, 20, 0);
  Node& bar = f.AddChild("Progress");
  bar.rect.anchorMin = {0, 1};
  bar.rect.anchorMax = {1, 1};
  bar.rect.pivot = {0.5f, 1};
  bar.rect.sizeDelta = {0, 18};
  bar.AddImage(Color::RGB(0x000000, 0.35f));
  Node& fill = bar.AddChild("Fill");
  fill.Stretch();
  // The right anchor is the progress itself: 0 is an empty bar, 1 a full one. RewardedCor moves
  // it.
  fill.rect.anchorMax.x = 0;
  fill.AddImage(palette::primary);
  progressFill_ = &fill;
}

void AdScreens::ShowInterstitial(const AdCreative& creative, Callbacks callbacks) {
  callbacks_ = std::move(callbacks);
  earned_ = false;
  rewarded_ = false;
  // Must come before the lines below, which use the fullScreen_ and closeButton_ it sets. The
  // tasks are tied to the screen's node and so end with it.
  BuildFullScreen(creative, false);
  closeButton_->SetActive(false);
  StartTask(*fullScreen_, InterstitialCor());
  StartTask(*fullScreen_, AnimateCreativeCor(*fullScreen_->Find("Art")));
}

// Unlike the interstitial's, the close button is active from the start. Closing before the
// countdown ends leaves earned_ false, so onEarned is not called.
void AdScreens::ShowRewarded(const AdCreative& creative, Callbacks callbacks) {
  callbacks_ = std::move(callbacks);
  earned_ = false;
  rewarded_ = true;
  BuildFullScreen(creative, true);
  // A length of zero or less becomes 15 seconds; otherwise the countdown would end at once and
  // count as earned without any wait.
  StartTask(*fullScreen_, RewardedCor(creative.videoSeconds > 0 ? creative.videoSeconds : 15.0f));
  StartTask(*fullScreen_, AnimateCreativeCor(*fullScreen_->Find("Art")));
}

Task AdScreens::InterstitialCor() {
  co_await WaitForSeconds{kInterstitialCloseDelaySeconds};
  // Back tests this same active state, so the key and the button become usable together.
  if (closeButton_) closeButton_->SetActive(true);
}

// Counts frame time up to the video's length, updating the text and bar each frame, then marks the
// reward as earned and closes the screen after the end card.
Task AdScreens::RewardedCor(float seconds) {
  float elapsed = 0;
  while (elapsed < seconds) {
    // Rounded up, so with 14.2 seconds left it shows 15, and the last fraction of a second shows 1
    // rather than 0.
    const int left = static_cast<int>(std::ceil(seconds - elapsed));
    if (countdownText_) {
      std::string text = Tr("Reward in {0} s");
      if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(left));
      countdownText_->text = text;
    }
    // After 3 of 15 seconds the fill ends at 0.2 of the bar.
    if (progressFill_) progressFill_->rect.anchorMax.x = elapsed / seconds;
    co_await NextFrame{};
    // Added after the wait, so the first frame shows the full time and an empty bar.
    elapsed += Engine::CurrentDeltaTime();
  }
  if (progressFill_) progressFill_->rect.anchorMax.x = 1;
  if (countdownText_) countdownText_->text = "Reward earned!";
  // Set before the end card's wait, so a player who closes during it is still paid.
  earned_ = true;
  // The reward is handed over as the video closes, so the game resumes only once
  // the screen is its own again; a player who does not close it is not kept waiting.
  co_await WaitForSeconds{kRewardedEndCardSeconds};
  // Closed from the queue: this task's node goes with the screen.
  PostClose();
}

// Loops without an end of its own; it stops when the screen's node, which owns the task and
// contains art, is destroyed.
Task AdScreens::AnimateCreativeCor(Node& art) {
  float t = 0;
  while (true) {
    for (size_t i = 0; i < art.children().size(); ++i) {
      Node& c = *art.children()[i];
      if (c.name() == "Icon") {
        // The icon pulses between 0.94 and 1.06 of its size, about once every 2.1 seconds.
        const float s = 1.0f + 0.06f * std::sin(t * 3.0f);
        c.rect.scale = {s, s};
        continue;
      }
      // 1.047 radians is a sixth of a turn, which spaces the six tiles evenly; their indices are 0
      // to 5 because the icon is added after them. At 0.7 radians a second a lap takes about 9
      // seconds, on an ellipse 300 wide and 240 high from its centre.
      const float phase = t * 0.7f + static_cast<float>(i) * 1.047f;
      c.rect.anchoredPosition = {300.0f * std::cos(phase), 300.0f * std::sin(phase) * 0.8f};
      if (c.image()) c.image()->rotation = std::fmod(t * 40.0f + static_cast<float>(i) * 30.0f, 360.0f);
    }
    co_await NextFrame{};
    t += Engine::CurrentDeltaTime();
  }
}

// A second call finds no screen and returns, so a tap on the close button and the countdown's own
// close, both queued, report only once.
void AdScreens::CloseFullScreen() {
  if (!fullScreen_) return;
  Node* f = fullScreen_;
  fullScreen_ = nullptr;
  closeButton_ = nullptr;
  countdownText_ = nullptr;
  progressFill_ = nullptr;
  // Callbacks and earned state are moved out first, so a callback that opens another advert does
  // not have its new state wiped here.
  Callbacks callbacks = std::move(callbacks_);
  callbacks_ = {};
  const bool earned = earned_;
  earned_ = false;
  // The node goes after the tasks it owns have been stopped by its destruction.
  if (f->parent()) f->parent()->DestroyChild(f);
  // The reward is reported before the close, so onClose can rely on it having been handed over.
  if (earned && callbacks.onEarned) callbacks.onEarned();
  if (callbacks.onClose) callbacks.onClose();
}

void AdScreens::PostClose() {
  Engine* e = Engine::Current();
  if (!e) return;
  // The queued closure may outlive this object. alive_ expires with it, so the closure checks the
  // token before it touches this.
  std::weak_ptr<int> alive = alive_;
  e->Post([this, alive] {
    if (alive.lock()) CloseFullScreen();
  });
}

bool AdScreens::fullScreenShown() const { return fullScreen_ != nullptr; }

bool AdScreens::Back() {
  if (!fullScreen_) return false;
  const bool closable = rewarded_ ? earned_ : (closeButton_ && closeButton_->activeSelf());
  if (closable) PostClose();
  // Taken even when the advert may not close yet, so the key does not act on the game underneath.
  return true;
}

}  // namespace quorvel
