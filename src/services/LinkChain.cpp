/*
 * Follows a list of links as one task on the owner, moving on only when a link fails. The task
 * owns its copy of the list, so the caller's may go away while it waits.
 */
#include "services/LinkChain.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/PhoneSystem.h"

namespace quorvel {

std::string LinkChain::Address(const std::vector<LinkAttempt>& attempts) {
  for (auto it = attempts.rbegin(); it != attempts.rend(); ++it)
    if (it->url.rfind("https://", 0) == 0 || it->url.rfind("http://", 0) == 0) return it->url;
  return attempts.empty() ? "" : attempts.back().url;
}

void LinkChain::Open(TaskOwner& owner, std::vector<LinkAttempt> attempts, AllFailed allFailed) {
  StartTask(owner, Follow(std::move(attempts), std::move(allFailed)));
}

Task LinkChain::Follow(std::vector<LinkAttempt> attempts, AllFailed allFailed) {
  for (const LinkAttempt& attempt : attempts) {
    std::shared_ptr<const LinkOpening> opening;
    try {
      opening = PhoneSystem::Current().OpenUrl(attempt.url);
    } catch (const std::exception& e) {
      Log(std::string("[LinkChain][Follow] Exception occurred: ") + e.what());
    }
    // Polled a frame at a time: the opener's thread only sets the state.
    const Engine* engine = Engine::Current();
    // Each link gets its own limit: one begun at time 20 is waited for until 28.
    const double giveUp = (engine ? engine->time() : 0) + kOpenerPatienceSeconds;
    while (opening && opening->state() == LinkOpening::State::Pending && Engine::Current() &&
           Engine::Current()->time() < giveUp)
      co_await NextFrame{};
    // A link still pending at the limit ends the chain as opened; one whose OpenUrl threw has no
    // opening and counts as failed.
    if (opening && !opening->failed()) co_return;
    if (!attempt.failureLog.empty()) Log(attempt.failureLog);
  }
  if (allFailed) allFailed(Address(attempts));
}

}  // namespace quorvel
