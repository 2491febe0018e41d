/*
 * Asks for the server's time and turns the answer into a timestamp, a status text and a failure
 * flag, held in one shared state. Send resets the timestamp and the flag, then hands the caller a
 * callback that ends in Handle. A missing caller, an exception or an unusable reply goes through
 * State::Fail, which leaves the timestamp alone.
 */
#include "shop/ServerTimeRequest.h"

#include <exception>

#include "platform/base/Log.h"
#include "protocol/ServerTime.h"
#include "shop/MainShopDay.h"

namespace quorvel {

std::string ServerTimeRequest::status() const {
  std::lock_guard lock(state_->statusMutex);
  return state_->status;
}

void ServerTimeRequest::status(std::string value) { state_->SetStatus(std::move(value)); }

void ServerTimeRequest::State::SetStatus(std::string value) {
  std::lock_guard lock(statusMutex);
  status = std::move(value);
}

void ServerTimeRequest::State::Fail(std::string why) {
  // The text goes first, so a poller that sees the flag can already read the reason.
  SetStatus(std::move(why));
  failed.store(true);
}

void ServerTimeRequest::Send(const Caller& caller) {
  // Both resets come before the call: the caller may answer before it returns, and a later reset
  // would wipe that answer.
  timestamp(-1);
  state_->failed.store(false);
  if (!caller) {
    state_->Fail(kRequestFailed);
    return;
  }
  try {
    caller([state = state_](Reply reply) { Handle(*state, reply); });
  } catch (const std::exception& e) {
    Log(std::string("[ShopManager][CheckTimestampFromFirebase] ") + e.what());
    state_->Fail(e.what());
  }
}

void ServerTimeRequest::Handle(State& state, const Reply& reply) {
  try {
    if (!reply) {
      state.Fail(kRequestFailed);
      return;
    }
    if (!reply->is_object()) {
      Log("[ShopManager][CheckTimestampFromFirebase] reply data is not a map");
      state.Fail("reply data is not a map");
      return;
    }
    const Json& time = reply->contains("time") ? (*reply)["time"] : Json();
    // A whole number of milliseconds, and one a working clock can show: a broken
    // server's year 3000 would otherwise fix the shop's day there.
    const std::optional<int64_t> value =
        time.is_number_integer() ? MainShopDay::ParseInt64(time.dump()) : std::nullopt;
    if (!value || !ServerTime::IsSane(*value)) {
      state.Fail(kParseFailed);
      return;
    }
    state.timestamp.store(*value);
    state.SetStatus(kSucceeded);
  } catch (const std::exception& e) {
    Log(std::string("[ShopManager][CheckTimestampFromFirebase] ") + e.what());
    state.Fail(e.what());
  }
}

}  // namespace quorvel
