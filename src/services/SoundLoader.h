#pragma once
// Makes the game's sound off the main thread, so that it never delays the first
// frame: a worker synthesises the effects, then the music, and hands each finished
// set to SoundBase on the main thread (Engine::Post). Game state is touched on the
// main thread only; the worker owns its clips until it posts them.
#include <atomic>
#include <thread>

namespace quorvel {

class Engine;

class SoundLoader {
 public:
  explicit SoundLoader(Engine& engine) : engine_(engine) {}
  ~SoundLoader();  // waits for the worker
  SoundLoader(const SoundLoader&) = delete;
  SoundLoader& operator=(const SoundLoader&) = delete;

  // Starts the worker once; false when it cannot be started (the game stays silent).
  bool Start();
  // True once both sets have been posted.
  bool finished() const { return finished_.load(); }

 private:
  void Work();

  Engine& engine_;
  std::thread worker_;
  std::atomic<bool> finished_{false};
};

}  // namespace quorvel
