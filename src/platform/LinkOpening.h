#pragma once
// One attempt to open a link: pending while the system's opener runs, then opened
// or failed. The opener's thread finishes it; the main thread polls it.
#include <atomic>
#include <memory>

namespace quorvel {

class LinkOpening {
 public:
  enum class State { Pending, Opened, Failed };

  static std::shared_ptr<LinkOpening> Pending() { return std::make_shared<LinkOpening>(); }
  static std::shared_ptr<LinkOpening> Finished(bool opened) {
    auto o = std::make_shared<LinkOpening>();
    o->Finish(opened);
    return o;
  }

  State state() const { return state_.load(); }
  bool failed() const { return state() == State::Failed; }
  void Finish(bool opened) { state_.store(opened ? State::Opened : State::Failed); }

 private:
  std::atomic<State> state_{State::Pending};
};

}  // namespace quorvel
