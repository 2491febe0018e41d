#pragma once
// One button of a message box: its label, its layout name and the handler that
// receives the box and the button pressed.
#include <functional>
#include <string>

namespace quorvel {

struct MessageBoxInfo;
struct MessageBoxButtonInfo;

using MessageBoxButtonCallback = std::function<void(const MessageBoxInfo&, const MessageBoxButtonInfo&)>;

struct MessageBoxButtonInfo {
  std::string text;
  std::string layout;
  MessageBoxButtonCallback onClick;

  MessageBoxButtonInfo() = default;
  MessageBoxButtonInfo(std::string text_, std::string layout_, MessageBoxButtonCallback onClick_)
      : text(std::move(text_)), layout(std::move(layout_)), onClick(std::move(onClick_)) {}
};

}  // namespace quorvel
