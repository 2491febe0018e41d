#pragma once
// Modal message boxes. Boxes wait in a queue and show one at a time over a dimmed
// screen that swallows clicks; when the shown box closes, the next one opens.
// Buttons are ordinary Button widgets, so clicks arrive through the event system.
//
// One object lives for the whole run and draws under the node it is given (the
// app's top-level overlay). The first object becomes `instance`; a later one stays
// inert and the static functions ignore it.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/MessageBoxInfo.h"

namespace quorvel {

class Node;

class MessageBoxManager : public Behaviour {
 public:
  static constexpr const char* kBoxLayout = "CustomMessageBox";
  static constexpr const char* kButtonLayout = "CustomMessageButton";
  static constexpr float kEaseInSeconds = 0.2f;

  // Destroy it before `parent`.
  explicit MessageBoxManager(Node& parent);
  ~MessageBoxManager() override;

  static MessageBoxManager* instance() { return instance_; }

  // Queues the box; it shows at once when no other box is shown.
  static void Show(MessageBoxInfo box);
  // Closes the shown box when it has this id, else the first waiting one that has it.
  // False when no box has it.
  static bool Close(const std::string& id);
  // Closes the shown box and drops every waiting one (the Back key does this).
  static void CloseAll();
  // Boxes waiting behind the shown one.
  static int QueuedCount();
  // Boxes on screen: 0 or 1.
  static int ActiveCount();
  // Every open box, the shown one first, then the waiting ones in order.
  static std::vector<MessageBoxInfo> OpenBoxes();
  // Presses the shown box's button with this text as a click would (automation).
  static bool PressButton(const std::string& text);

  // The dimmed layer the boxes are drawn on ("MessageBox"), or nullptr on a duplicate.
  Node* root() const { return root_; }

  void Update() override;

 private:
  void Enqueue(MessageBoxInfo box);
  bool CloseById(const std::string& id);
  void CloseEverything();
  void CloseShown();
  void ShowNext();
  void BuildBox(const MessageBoxInfo& box);
  void Retire();
  void OnButton(size_t index);
  float BodyHeight(const std::string& body, float width) const;

  static inline MessageBoxManager* instance_ = nullptr;

  Node* parent_ = nullptr;
  Node* root_ = nullptr;
  Node* boxNode_ = nullptr;
  std::optional<MessageBoxInfo> shown_;
  std::deque<MessageBoxInfo> queue_;
  // Widgets of closed boxes: a click handler may still be running on them, so they
  // are destroyed on the next update, not while the handler runs.
  std::vector<std::unique_ptr<Node>> retired_;
};

}  // namespace quorvel
