#pragma once
// A queued modal message box: identifier, layout name, header, body and buttons.
#include <string>
#include <vector>

#include "platform/MessageBoxButtonInfo.h"

namespace quorvel {

struct MessageBoxInfo {
  std::string id;
  std::string layout;
  std::string header;
  std::string body;
  std::vector<MessageBoxButtonInfo> buttons;

  MessageBoxInfo() = default;
  MessageBoxInfo(std::string id_, std::string layout_, std::string header_, std::string body_,
                 std::vector<MessageBoxButtonInfo> buttons_)
      : id(std::move(id_)),
        layout(std::move(layout_)),
        header(std::move(header_)),
        body(std::move(body_)),
        buttons(std::move(buttons_)) {}
};

}  // namespace quorvel
