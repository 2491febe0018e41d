/*
 * Builds one "SceneOverlay" branch with the hint banner, the toast and the loading cover, all
 * hidden at first, and exposes their nodes through members. The branch hangs under the
 * SystemCanvas if there is one, else under the engine's root. The static functions act on the
 * newest living overlay and do nothing without one. On destruction the object leaves the list
 * first, then tells the managers to look again, and removes its nodes last.
 */
#include "services/SystemEventManager.h"

#include <algorithm>
#include <vector>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "services/LoadingCircle.h"
#include "services/SystemCanvas.h"
#include "services/SystemHintManager.h"
#include "services/ToastManager.h"

namespace quorvel {
namespace {

// In order of creation, newest last. With A and then B alive, Find gives B; destroying either one
// leaves the other in use.
std::vector<SystemEventManager*>& Alive() {
  static std::vector<SystemEventManager*> alive;
  return alive;
}

constexpr float kHintWidth = 960;
constexpr float kHintHeight = 184;
// Centred on the band between the game's top bar and its board (the hint strip), so
// that it never covers a cell the player is looking for.
constexpr float kHintCentreFromTop = 425;

// The shadow is added first so that the background covers it, leaving a strip visible below. The
// caller still has to place and size the returned node.
Node& Panel(Node& parent, const std::string& name, float radius) {
  Node& n = parent.AddChild(name);
  n.AddChild("Shadow").Stretch(4, 16, 4, -16).AddImage(palette::shadow).RoundedRect(radius);
  n.AddChild("Background").Stretch().AddImage(palette::panel).RoundedRect(radius);
  return n;
}

// The hint drops in from a little above and settles.
Task HintFadeIn(Node& canvas) {
  Node* banner = canvas.Find("Banner");
  if (!banner) co_return;
  // Goes from y 385 and alpha 0 to y 425 and alpha 1; OutBack overshoots a little before it
  // settles. The nodes are captured by address and must outlive the tween.
  co_await Tween(0.2f, [&canvas, banner](float t) {
    canvas.alpha = ApplyEase(Ease::OutQuad, t);
    banner->rect.anchoredPosition.y = kHintCentreFromTop + Lerp(-40.0f, 0.0f, ApplyEase(Ease::OutBack, t));
  });
}

// The hint rises and fades within the second before the overlay is hidden.
Task HintFadeOut(Node& canvas) {
  Node* banner = canvas.Find("Banner");
  if (!banner) co_return;
  co_await Tween(0.45f, [&canvas, banner](float t) {
    canvas.alpha = 1.0f - ApplyEase(Ease::InQuad, t);
    banner->rect.anchoredPosition.y = kHintCentreFromTop + Lerp(0.0f, -60.0f, ApplyEase(Ease::InQuad, t));
  });
}

}  // namespace

SystemEventManager::SystemEventManager() {
  if (!Engine::Current()) {
    Log("[SystemEventManager][Awake] No engine; no overlays");
    return;
  }
  // Remembered for the destructor, which must know whether the parent could have gone before this
  // object.
  underSystemCanvas_ = SystemCanvas::Find() != nullptr;
  parent_ = &SystemCanvas::Root();
  root_ = &parent_->AddChild("SceneOverlay");
  root_->Stretch();
  BuildSystemHint(*root_);
  BuildToast(*root_);
  BuildLoadingCanvas(*root_);
  // Registered only once every widget exists, so Find cannot return a half-built overlay.
  Alive().push_back(this);
}

SystemEventManager::~SystemEventManager() {
  auto& alive = Alive();
  alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
  // The managers may hold our widgets: make them look again before the next message.
  if (ToastManager* toast = ToastManager::instance()) toast->hasChangeScene(true);
  if (SystemHintManager* hint = SystemHintManager::instance()) hint->hasChangeScene(true);
  // The circle was given nodes of this branch, so it goes before they do.
  loadingCircle_.reset();
  if (!root_) return;
  // Under the SystemCanvas only while that canvas still lives (it destroys its children).
  const bool parentAlive =
      !underSystemCanvas_ || SystemCanvas::Find() == parent_;
  // The test above compares addresses only, so a parent that is already gone is never touched.
  if (parentAlive) parent_->DestroyChild(root_);
}

SystemEventManager* SystemEventManager::Find() { return Alive().empty() ? nullptr : Alive().back(); }

void SystemEventManager::EnableLoadingCanvas(bool enabled) {
  SystemEventManager* h = Find();
  if (h && h->LoadingCanvas) h->LoadingCanvas->SetActive(enabled);
}

bool SystemEventManager::isLoadingCanvasActive() {
  SystemEventManager* h = Find();
  return h && h->LoadingCanvas && h->LoadingCanvas->activeSelf();
}

void SystemEventManager::BuildSystemHint(Node& parent) {
  Node& canvas = parent.AddChild("SystemHintCanvas");
  canvas.Stretch();
  Node& banner = Panel(canvas, "Banner", 56);
  banner.At({0.5f, 0}, {0, kHintCentreFromTop}, {kHintWidth, kHintHeight});
  // A bright badge with a star on the left: hints are good news or a nudge.
  Node& badge = banner.AddChild("Badge");
  badge.At({0, 0.5f}, {44 + 60, 0}, {120, 120});
  badge.AddImage(palette::primary).Circle();
  badge.AddChild("Star").At({0.5f, 0.5f}, {0, 3}, {72, 72}).AddImage(palette::panel).Star(5, 0.48f);
  Node& text = banner.AddChild("SystemHintText");
  // The badge spans 44 to 164 from the left edge, so a left margin of 196 keeps 32 clear between
  // it and the text.
  text.Stretch(196, 22, 52, 22);
  text.AddText("", 44, palette::text).Bold().Wrap().AutoSize(28).Align(HAlign::Left, VAlign::Middle);
  SystemHintCanvas = &canvas;
  SystemHintText = &text;
  SystemHintAnimator = &canvas.AddAnimator();
  // Both handlers look up "Banner" by name and end at once if it is missing. Neither changes the
  // active state, so showing and hiding the canvas is left to the caller.
  SystemHintAnimator->OnTrigger("FadeIn", HintFadeIn).OnTrigger("FadeOut", HintFadeOut);
  canvas.SetActive(false);
}

// Image and text are siblings, each with its own active flag, so both must be switched to show or
// hide a toast. The radius of 62 is half the height, which makes the image a pill.
void SystemEventManager::BuildToast(Node& parent) {
  Node& toast = parent.AddChild("Toast");
  toast.Stretch();
  Node& image = toast.AddChild("ToastImage");
  image.At({0.5f, 1}, {0, -330}, {860, 124});
  image.AddImage(Color{0, 0, 0, 0.7f}).RoundedRect(62);
  Node& text = toast.AddChild("ToastText");
  text.At({0.5f, 1}, {0, -330}, {780, 116});
  text.AddText("", 42, Color{1, 1, 1, 1}).Wrap().AutoSize(24);
  image.SetActive(false);
  text.SetActive(false);
  ToastImage = &image;
  ToastText = &text;
}

void SystemEventManager::BuildLoadingCanvas(Node& parent) {
  Node& canvas = parent.AddChild("LoadingCanvas");
  canvas.Stretch();
  canvas.AddImage(palette::dim);
  // While active, the cover keeps input from reaching what lies below it.
  canvas.blocksRaycasts = true;
  Node& panel = Panel(canvas, "Panel", 64);
  panel.At({0.5f, 0.5f}, {0, 0}, {280, 280});
  panel.AddChild("Track").At({0.5f, 0.5f}, {0, 0}, {150, 150}).AddImage(palette::locked.WithAlpha(0.45f)).Ring(0.2f);
  Node& circle = panel.AddChild("LoadingCircle");
  circle.At({0.5f, 0.5f}, {0, 0}, {150, 150});
  Image& arc = circle.AddImage(palette::primary).Ring(0.2f);
  arc.fillMethod = FillMethod::Radial;
  // Three tenths of a ring, over a full pale track of the same size.
  arc.fillAmount = 0.3f;
  loadingCircle_ = std::make_unique<LoadingCircle>(circle, &canvas);
  LoadingCanvas = &canvas;
  canvas.SetActive(false);
}

}  // namespace quorvel
