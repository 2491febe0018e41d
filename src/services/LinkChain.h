#pragma once
// Links tried in order until one opens: the store app's link, then its web page, then
// the developer's page, ... Each opening is waited for off the frame (the opener's
// exit says whether it opened); a failure logs its line and the next link is tried.
// When every link fails, allFailed gets the last web address, for the player to type.
#include <functional>
#include <string>
#include <vector>

#include "platform/Task.h"

namespace quorvel {

struct LinkAttempt {
  std::string url;
  std::string failureLog;  // logged when this link does not open; "" logs nothing
};

class LinkChain {
 public:
  // An opener still running after this long has shown something (a browser started
  // in the foreground): the link counts as opened.
  static constexpr float kOpenerPatienceSeconds = 8.0f;

  using AllFailed = std::function<void(const std::string& address)>;

  // Runs on owner's engine; a link whose opening is already known is followed at once.
  static void Open(TaskOwner& owner, std::vector<LinkAttempt> attempts, AllFailed allFailed);
  // The address the final message names: the last https/http link, else the last one.
  static std::string Address(const std::vector<LinkAttempt>& attempts);

 private:
  static Task Follow(std::vector<LinkAttempt> attempts, AllFailed allFailed);
};

}  // namespace quorvel
