#pragma once
// The request for the server's time ("getTimestamp") and its reply, which may land
// on a worker thread: the timestamp is atomic and the status text sits under a
// lock, so the main thread can poll both while the reply is being written.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Json.h"

namespace quorvel {

class ServerTimeRequest {
 public:
  using Reply = std::optional<Json>;
  // Sends "getTimestamp" with an empty map; done may run on any thread.
  using Caller = std::function<void(std::function<void(Reply)> done)>;

  static constexpr const char* kSucceeded = "Successed!";
  static constexpr const char* kParseFailed = "Failed to parse timestamp string";
  static constexpr const char* kRequestFailed = "getTimestamp request failed";

  int64_t timestamp() const { return state_->timestamp.load(); }
  void timestamp(int64_t value) { state_->timestamp.store(value); }
  // The reply came and was no time (a refused connection, a bad answer): no use waiting.
  bool failed() const { return state_->failed.load(); }
  std::string status() const;
  void status(std::string value);

  // Clears the timestamp and sends; a caller that throws counts as a failed request.
  void Send(const Caller& caller);
  // The reply handler: a map whose "time" is a whole number, a Unix time in ms within
  // the window of ServerTime.
  void OnReply(const Reply& reply) { Handle(*state_, reply); }

 private:
  // Shared with the reply in flight, which may arrive after the shop is gone.
  struct State {
    std::atomic<int64_t> timestamp{-1};
    std::atomic<bool> failed{false};
    std::mutex statusMutex;
    std::string status;
    void SetStatus(std::string value);
    void Fail(std::string why);
  };
  static void Handle(State& state, const Reply& reply);

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace quorvel
