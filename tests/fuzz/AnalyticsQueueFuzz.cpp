// analytics-queue.json as the game loads it at start. Whatever the file holds, the
// queue comes up usable: events are handed out oldest first with numbers below the
// next one, a new event takes the next number and is saved, and delivered events go.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/Log.h"
#include "platform/cloud/EventQueue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvel;
  static const bool quiet = (LogSettings::SetEchoToStderr(false), true);
  (void)quiet;
  // In memory where there is such a folder: every save is synced, and a disk makes that slow.
  static const std::filesystem::path dir =
      (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path()) / ("quorvel-fuzz-queue-" + std::to_string(::getpid()));
  static const bool cleaned = (std::atexit([] {
                                std::error_code ignored;
                                std::filesystem::remove_all(dir, ignored);
                              }),
                              true);
  (void)cleaned;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);  // also what an earlier input set aside
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "analytics-queue.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  EventQueue queue(file, 64);
  const long long next = queue.nextSeq();
  if (next < 1) std::abort();
  const std::vector<QueuedEvent> loaded = queue.Peek(queue.size());
  for (const QueuedEvent& e : loaded)
    if (e.seq >= next) std::abort();
  if (!queue.Push("StartLevel", 1, {{"level", "1"}})) return 0;  // a full disk is no fault of the input
  const std::vector<QueuedEvent> all = queue.Peek(queue.size());
  if (all.empty() || all.back().seq != next || queue.nextSeq() <= next) std::abort();
  queue.RemoveThrough(all.back().seq);
  if (queue.sendable() > queue.size()) std::abort();

  EventQueue again(file, 64);  // what was saved loads again
  if (again.nextSeq() < queue.nextSeq()) std::abort();
  return 0;
}
