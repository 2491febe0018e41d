/*
 * Holds numbered events in memory and mirrors the whole list to one JSON file. A push or a removal
 * changes events_ first and then calls Save, which moves savedThrough_ forward once the write has
 * succeeded. Peek and sendable stop at that mark, so an event whose write failed stays hidden
 * until a later Save succeeds. The sender's cycle is Peek, deliver, then RemoveThrough with the
 * last delivered number.
 */
#include "platform/cloud/EventQueue.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/PersistentFolder.h"
#include "platform/base/UnixTime.h"

namespace quorvel {
namespace {

Json ToJson(const QueuedEvent& e) {
  Json params = Json::object();
  for (const auto& [k, v] : e.parameters) params[k] = v;
  return Json{{"seq", e.seq}, {"name", e.name}, {"time", e.timeMs}, {"params", params}};
}

// A missing field or a parameter that is not text throws; Load catches it and sets the file aside.
QueuedEvent FromJson(const Json& j) {
  QueuedEvent e;
  JsonRead(j.at("seq"), e.seq);
  JsonRead(j.at("name"), e.name);
  JsonRead(j.at("time"), e.timeMs);
  const Json& params = j.at("params");
  if (!params.is_object()) throw std::runtime_error("params is not an object");
  for (auto it = params.begin(); it != params.end(); ++it) e.parameters.emplace_back(it.key(), it->get<std::string>());
  return e;
}

}  // namespace

// Load takes no lock because no other thread can know the object yet.
EventQueue::EventQueue(std::filesystem::path file, size_t capacity) : file_(std::move(file)), capacity_(capacity) {
  Load();
}

void EventQueue::Load() {
  std::error_code ec;
  // Without a file the defaults stand: an empty queue whose first event gets number 1.
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::optional<std::string> problem;
  try {
    problem = Read(text.str());
  } catch (const std::exception& e) {
    problem = e.what();
  }
  // Read may have stored some events before it failed; SetAside clears them.
  if (problem) SetAside(*problem);
}

std::optional<std::string> EventQueue::Read(const std::string& text) {
  std::optional<Json> j = ParseJson(text);
  if (!j || !j->is_object()) return "not a JSON object";
  JsonRead(j->at("nextSeq"), nextSeq_);
  // What a file may start from leaves the queue room to go on numbering: a file
  // that stood at the very ceiling would save a number its next load refuses.
  if (nextSeq_ < 1 || nextSeq_ > kMaxSeq / 2) return "bad nextSeq";
  // Starting from 0 makes the first number at least 1. Numbers 3, 5, 9 pass, while 3, 3 is
  // refused.
  long long last = 0;
  for (const Json& e : j->at("events")) {
    QueuedEvent event = FromJson(e);
    // The queue hands numbers out in order: anything else was not written by it.
    if (event.seq <= last || event.seq >= kMaxSeq / 2) return "bad seq " + std::to_string(event.seq);
    last = event.seq;
    events_.push_back(std::move(event));
  }
  // Keeps numbers unique when nextSeq lags behind the events: a last event of 7 with nextSeq 5
  // continues at 8.
  if (last >= nextSeq_) nextSeq_ = last + 1;
  // Everything just loaded came from the disk, so it may be sent.
  savedThrough_ = nextSeq_ - 1;
  return std::nullopt;
}

void EventQueue::SetAside(const std::string& problem) {
  events_.clear();
  // Numbers handed out before are unknown: start far above any count this install
  // could have reached, so no new event is taken for an old one.
  nextSeq_ = UnixNowMs() * 1000;
  savedThrough_ = nextSeq_ - 1;
  std::error_code ec;
  std::filesystem::path aside = file_;
  aside += ".corrupt-" + std::to_string(UnixNowMs());
  std::filesystem::rename(file_, aside, ec);
  Log("[EventQueue][Load] Corrupt queue kept aside as " + aside.string() + ": " + problem);
}

// nextSeq is written along with the events, so numbering goes on after a restart even when the
// queue is empty.
bool EventQueue::Save() {
  try {
    Json events = Json::array();
    for (const QueuedEvent& e : events_) events.push_back(ToJson(e));
    const Json j{{"nextSeq", nextSeq_}, {"events", events}};
    if (const std::optional<std::string> error = PersistentFolder::WriteFileAtomically(file_, DumpJson(j))) {
      Log("[EventQueue][Save] Cannot write the queue: " + *error);
      return false;
    }
    // Reached after a successful write only: with nextSeq_ at 8, events up to 7 become sendable.
    savedThrough_ = nextSeq_ - 1;
    return true;
  } catch (const std::exception& e) {
    Log(std::string("[EventQueue][Save] Exception occurred: ") + e.what());
    return false;
  }
}

bool EventQueue::Push(const std::string& name, long long timeMs, const EventParameters& parameters) {
  std::lock_guard lock(mutex_);
  if (events_.size() >= capacity_) {
    Log("[EventQueue][Push] Queue full; dropping the oldest event " + events_.front().name);
    events_.erase(events_.begin());
  }
  events_.push_back(QueuedEvent{nextSeq_++, name, timeMs, parameters});
  return Save();
}

std::vector<QueuedEvent> EventQueue::Peek(size_t max) const {
  std::lock_guard lock(mutex_);
  std::vector<QueuedEvent> out;
  for (const QueuedEvent& e : events_) {
    // Numbers ascend, so the first unsaved event ends the search. With savedThrough_ 5, events 4,
    // 5, 6 yield 4 and 5.
    if (out.size() >= max || e.seq > savedThrough_) break;
    out.push_back(e);
  }
  return out;
}

bool EventQueue::RemoveThrough(long long seq) {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  while (n < events_.size() && events_[n].seq <= seq) ++n;
  // Nothing to drop counts as success and costs no disk write.
  if (n == 0) return true;
  events_.erase(events_.begin(), events_.begin() + static_cast<long>(n));
  return Save();
}

size_t EventQueue::size() const {
  std::lock_guard lock(mutex_);
  return events_.size();
}

// Can be less than size(), which also counts events whose save failed.
size_t EventQueue::sendable() const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const QueuedEvent& e : events_)
    if (e.seq <= savedThrough_) ++n;
  return n;
}

long long EventQueue::nextSeq() const {
  std::lock_guard lock(mutex_);
  return nextSeq_;
}

}  // namespace quorvel
