/*
 * Shows modal boxes one at a time from a queue, drawing them as widget nodes on a dimmed layer.
 * The static functions pass requests to the first manager created. A request goes from Enqueue
 * through ShowNext to BuildBox, which lays out the widgets and starts the ease-in; a press goes
 * through OnButton to the button's handler, which may close the box or queue others. Closing
 * detaches the widgets, keeps them in retired_ until the next Update, and opens the next waiting
 * box.
 */
#include "platform/MessageBoxManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Image.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace quorvel {
namespace {

constexpr float kBoxWidth = 920;
constexpr float kPadding = 64;
constexpr float kCorner = 52;
constexpr float kHeaderSize = 60;
constexpr float kHeaderHeight = 84;
constexpr float kBodySize = 46;
constexpr float kGap = 28;
constexpr float kButtonHeight = 136;
constexpr float kButtonGap = 32;
constexpr float kButtonTextSize = 48;
constexpr float kAccentHeight = 18;
constexpr Color kQuietButton = Color::RGB(0xEFEAE1);

// The rounded row of cells along the box's top edge: the game's gradient motif.
constexpr Color kAccentFrom = palette::primary;
constexpr Color kAccentTo = palette::warning;
constexpr int kAccentCells = 5;

// Counts code points: width estimates must not count UTF-8 continuation bytes.
size_t CodePoints(const std::string& s, size_t from, size_t to) {
  // Continuation bytes have the form 10xxxxxx, so the two bytes C3 A9 of "é" count once.
  size_t n = 0;
  for (size_t i = from; i < to; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
  return n;
}

// Both nodes are held by reference while the coroutine is suspended, so they must outlive the
// task. The dim layer starts from dimFrom, not 0: a box that follows another at alpha 1 keeps the
// screen dimmed instead of flashing.
Task EaseIn(Node& dim, Node& box, float dimFrom) {
  co_await Tween(MessageBoxManager::kEaseInSeconds, [&dim, &box, dimFrom](float t) {
    dim.alpha = Lerp(dimFrom, 1.0f, ApplyEase(Ease::OutQuad, t));
    const float s = Lerp(0.86f, 1.0f, ApplyEase(Ease::OutBack, t));
    box.rect.scale = {s, s};
    box.alpha = ApplyEase(Ease::OutQuad, t);
  });
}

Node& AddLabel(Node& parent, const std::string& name, const std::string& text, float size, Color color) {
  Node& n = parent.AddChild(name);
  n.AddText(text, size, color);
  return n;
}

}  // namespace

MessageBoxManager::MessageBoxManager(Node& parent) {
  if (instance_) {
    Log("[MessageBoxManager][Awake] A MessageBoxManager already exists; this one stays inert");
    enabled = false;
    return;
  }
  instance_ = this;
  parent_ = &parent;
  root_ = &parent.AddChild("MessageBox");
  root_->Stretch();
  root_->AddImage(palette::dim);
  root_->blocksRaycasts = true;  // nothing below a box takes clicks
  // The layer stays hidden, and so blocks no clicks, until ShowNext has a box for it.
  root_->SetActive(false);
}

MessageBoxManager::~MessageBoxManager() {
  // A duplicate owns no layer and must not clear the pointer to the working manager.
  if (instance_ != this) return;
  instance_ = nullptr;
  retired_.clear();
  if (parent_ && root_) parent_->DestroyChild(root_);
}

// ---- Class-wide entry points ----

void MessageBoxManager::Show(MessageBoxInfo box) {
  if (!instance_) {
    Log("[MessageBoxManager][Show] No MessageBoxManager found; box " + box.id + " dropped");
    return;
  }
  instance_->Enqueue(std::move(box));
}

bool MessageBoxManager::Close(const std::string& id) { return instance_ && instance_->CloseById(id); }

void MessageBoxManager::CloseAll() {
  if (instance_) instance_->CloseEverything();
}

int MessageBoxManager::QueuedCount() { return instance_ ? static_cast<int>(instance_->queue_.size()) : 0; }

int MessageBoxManager::ActiveCount() { return instance_ && instance_->shown_ ? 1 : 0; }

// Returns copies, so the caller may close boxes while going through the list.
std::vector<MessageBoxInfo> MessageBoxManager::OpenBoxes() {
  std::vector<MessageBoxInfo> out;
  if (!instance_) return out;
  if (instance_->shown_) out.push_back(*instance_->shown_);
  out.insert(out.end(), instance_->queue_.begin(), instance_->queue_.end());
  return out;
}

bool MessageBoxManager::PressButton(const std::string& text) {
  if (!instance_ || !instance_->shown_) return false;
  const auto& buttons = instance_->shown_->buttons;
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].text == text) {
      // The handler may close the box and free `buttons`, so the loop must not go on after this
      // call. With equal labels the first button is pressed. True means a button was found, even
      // if its handler threw.
      instance_->OnButton(i);
      return true;
    }
  return false;
}

// ---- Queue ----

void MessageBoxManager::Enqueue(MessageBoxInfo box) {
  queue_.push_back(std::move(box));
  // A box queued from a click handler waits here until the handler's own box is closed.
  if (!shown_) ShowNext();
}

// Closes one box per call, so boxes sharing an id need one call each.
bool MessageBoxManager::CloseById(const std::string& id) {
  if (shown_ && shown_->id == id) {
    CloseShown();
    return true;
  }
  auto it = std::find_if(queue_.begin(), queue_.end(), [&](const MessageBoxInfo& b) { return b.id == id; });
  if (it == queue_.end()) return false;
  queue_.erase(it);
  return true;
}

void MessageBoxManager::CloseEverything() {
  // The queue must be emptied first, or CloseShown would open the next waiting box.
  queue_.clear();
  if (shown_) CloseShown();
}

void MessageBoxManager::CloseShown() {
  // The old widgets leave the layer before ShowNext builds new ones. The layer is hidden only when
  // nothing follows, which keeps its alpha for the next ease-in.
  Retire();
  shown_.reset();
  if (!queue_.empty())
    ShowNext();
  else
    root_->SetActive(false);
}

void MessageBoxManager::ShowNext() {
  if (queue_.empty()) return;
  shown_ = std::move(queue_.front());
  queue_.pop_front();
  const bool wasHidden = !root_->activeSelf();
  // BuildBox passes this alpha to EaseIn as the starting point: 0 fades the dimming in, while a
  // layer already visible carries on from its present value.
  if (wasHidden) root_->alpha = 0;
  root_->SetActive(true);
  try {
    BuildBox(*shown_);
  } catch (const std::exception& e) {
    Log(std::string("[MessageBoxManager][Show] Exception occurred when building box ") + shown_->id + ": " + e.what());
  }
}

void MessageBoxManager::Retire() {
  if (!boxNode_) return;
  // EaseIn also writes the layer's alpha, so a task left running could work against the next box's
  // ease-in.
  boxNode_->StopAllTasks();
  retired_.push_back(root_->Detach(boxNode_));
  boxNode_ = nullptr;
}

// Must not be called from inside a click handler, whose button may be among these nodes.
void MessageBoxManager::Update() { retired_.clear(); }

// ---- Buttons ----

void MessageBoxManager::OnButton(size_t index) {
  if (!shown_ || index >= shown_->buttons.size()) return;
  // Copies: the handler usually closes this box, which would free what it runs from.
  const MessageBoxInfo box = *shown_;
  const MessageBoxButtonInfo button = box.buttons[index];
  if (!button.onClick) {
    // A button nobody handles must not leave the screen locked behind the box.
    CloseById(box.id);
    return;
  }
  // An exception stops here and does not reach the caller of the click. The box stays open unless
  // the handler closed it before throwing.
  try {
    button.onClick(box, button);
  } catch (const std::exception& e) {
    Log("[MessageBoxManager][OnClick] Exception occurred in the handler of button " + button.text + " on box " +
        box.id + ": " + e.what());
  } catch (...) {
    Log("[MessageBoxManager][OnClick] Exception occurred in the handler of button " + button.text + " on box " + box.id);
  }
}

// ---- Look ----

float MessageBoxManager::BodyHeight(const std::string& body, float width) const {
  // The height is kept between one line (60.72 units) and nine (about 546).
  constexpr float kLine = kBodySize * 1.32f;
  constexpr float kMaxHeight = kLine * 9;
  // The wrapped text as the font draws it, plus room for the last line's descenders.
  const Engine* e = Engine::Current();
  Renderer* r = e ? e->renderer() : nullptr;
  const float ppu = e ? e->pixelsPerUnit() : 0;
  if (r && ppu > 0) {
    try {
      // Measured in pixels and converted back. At 0.5 pixels per unit a width of 792 wraps at 396
      // pixels, and a measured 60 pixels gives 60 / 0.5 + 9.2 = 129.2 units. A height of zero
      // falls through to the estimate.
      const Vec2 px = r->MeasureText(body, kBodySize * ppu, false, width * ppu);
      if (px.y > 0) return std::clamp(px.y / ppu + kBodySize * 0.2f, kLine, kMaxHeight);
    } catch (const std::exception&) {
      Log("[MessageBoxManager][BodyHeight] Cannot measure the text; estimated instead");
    }
  }
  // Without a renderer (no display): a generous estimate; the text also shrinks to fit.
  const float charWidth = kBodySize * 0.54f;
  // A width of 792 over 24.84 per character gives 31 characters a line, so 40 characters take two
  // lines.
  const size_t perLine = std::max<size_t>(1, static_cast<size_t>(width / charWidth));
  size_t lines = 0, start = 0;
  // The `<=` lets a body that ends in a line break count its last, empty line: "a\n" gives two.
  // Setting start past the end stops the loop.
  while (start <= body.size()) {
    size_t end = body.find('\n', start);
    if (end == std::string::npos) end = body.size();
    const size_t n = CodePoints(body, start, end);
    lines += std::max<size_t>(1, (n + perLine - 1) / perLine);
    start = end + 1;
  }
  lines = std::clamp<size_t>(lines, 1, 9);
  return static_cast<float>(lines) * kLine;
}

void MessageBoxManager::BuildBox(const MessageBoxInfo& box) {
  std::string layout = box.layout;
  if (layout != kBoxLayout) {
    Log("[MessageBoxManager][Show] Unknown box layout \"" + layout + "\"; drawn as " + kBoxLayout);
    layout = kBoxLayout;
  }
  const float inner = kBoxWidth - 2 * kPadding;
  const bool hasHeader = !box.header.empty();
  const bool hasBody = !box.body.empty();
  const float bodyHeight = hasBody ? BodyHeight(box.body, inner) : 0;
  // The height is summed before anything is placed, and y below repeats the same steps, so change
  // both together. Header, a body of 121.44 and buttons give 82 + 98 + 121.44 + 192 + 64 = 557.44.
  float height = kPadding + kAccentHeight;
  if (hasHeader) height += kHeaderHeight + (hasBody ? kGap * 0.5f : 0);
  if (hasBody) height += bodyHeight;
  if (!box.buttons.empty()) height += kGap * 2 + kButtonHeight;
  height += kPadding;

  Node& n = root_->AddChild(layout);
  // Recorded before the parts are added, so that Retire can still remove a half-built box if a
  // later step throws.
  boxNode_ = &n;
  // With y pointing down, -40 puts the box a little above the middle of the layer.
  n.At({0.5f, 0.5f}, {0, -40}, {kBoxWidth, height});
  n.blocksRaycasts = true;

  // Added first so that it is drawn behind the rest. These insets make it 8 units narrower than
  // the box, equally high and 18 units lower.
  n.AddChild("Shadow").Stretch(4, 18, 4, -18).AddImage(palette::shadow).RoundedRect(kCorner);
  n.AddChild("Background").Stretch().AddImage(palette::panel).RoundedRect(kCorner);

  // A row of small cells shading along a gradient, the game's signature.
  Node& accent = n.AddChild("Accent");
  accent.At({0.5f, 0}, {0, kPadding * 0.5f + kAccentHeight * 0.5f}, {kAccentCells * 56.0f, kAccentHeight});
  for (int i = 0; i < kAccentCells; ++i) {
    // Runs 0, 0.25, 0.5, 0.75, 1, so the end cells get the exact end colours. The division needs
    // at least two cells.
    const float t = static_cast<float>(i) / (kAccentCells - 1);
    accent.AddChild("Cell" + std::to_string(i))
        .At({0, 0.5f}, {28.0f + 56.0f * i, 0}, {46, kAccentHeight})
        .AddImage(Lerp(kAccentFrom, kAccentTo, t))
        .RoundedRect(kAccentHeight * 0.5f);
  }

  float y = kPadding + kAccentHeight;
  if (hasHeader) {
    Node& header = AddLabel(n, "Header", box.header, kHeaderSize, palette::text);
    header.At({0.5f, 0}, {0, y + kHeaderHeight * 0.5f}, {inner, kHeaderHeight});
    header.text()->Bold().AutoSize(32);
    y += kHeaderHeight + (hasBody ? kGap * 0.5f : 0);
  }
  if (hasBody) {
    Node& body = AddLabel(n, "Body", box.body, kBodySize, palette::secondary);
    body.At({0.5f, 0}, {0, y + bodyHeight * 0.5f}, {inner, bodyHeight});
    body.text()->Wrap().AutoSize(26);
    y += bodyHeight;
  }
  if (!box.buttons.empty()) {
    y += kGap * 2;
    Node& row = n.AddChild("Buttons");
    row.At({0.5f, 0}, {0, y + kButtonHeight * 0.5f}, {inner, kButtonHeight});
    const size_t count = box.buttons.size();
    // Two buttons get (792 - 32) / 2 = 380 units each, centred at 190 and 602. The count cannot be
    // zero here, which keeps count - 1 from wrapping.
    const float w = (inner - kButtonGap * static_cast<float>(count - 1)) / static_cast<float>(count);
    for (size_t i = 0; i < count; ++i) {
      const MessageBoxButtonInfo& info = box.buttons[i];
      if (!info.layout.empty() && info.layout != kButtonLayout)
        Log("[MessageBoxManager][Show] Unknown button layout \"" + info.layout + "\"; drawn as " + kButtonLayout);
      // The last button confirms: it carries the bright colour.
      const bool primary = i + 1 == count;
      Node& b = row.AddChild("Button" + std::to_string(i));
      b.At({0, 0.5f}, {w * 0.5f + (w + kButtonGap) * static_cast<float>(i), 0}, {w, kButtonHeight});
      b.AddImage(primary ? palette::primary : kQuietButton).RoundedRect(kButtonHeight * 0.5f);
      b.AddText(info.text, kButtonTextSize, primary ? palette::text : palette::secondary)
          .Bold()
          .AutoSize(28)
          .Padding(kButtonHeight * 0.3f);
      // Captures the index, not `info`, which belongs to the shown box and goes away with it;
      // OnButton looks the button up again.
      b.AddButton([this, i] { OnButton(i); });
    }
  }
  // The task belongs to the box node, which lets Retire stop it through StopAllTasks.
  quorvel::StartTask(n, EaseIn(*root_, n, root_->alpha));
}

}  // namespace quorvel
