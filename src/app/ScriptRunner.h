#pragma once
// Automation scripts: drive the game through the real input path, one command a line.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

class Engine;

struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
  std::vector<float> numbers;  // numeric arguments, parsed
};

class ScriptRunner {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;
  // Bounds of what a script may ask for: an hour of game time at most, positions
  // well beyond any window, a file no hand-written script comes near.
  static constexpr size_t kMaxScriptBytes = size_t{1} << 20;
  static constexpr float kMaxSeconds = 3600.0f;
  static constexpr long kMaxFrames = 216000;
  static constexpr float kMaxCoordinate = 100000.0f;

  // Parses and checks the whole script first; nullopt, or "FILE:LINE: message".
  static std::optional<std::string> Parse(const std::string& text, const std::string& fileName,
                                          std::vector<ScriptCommand>& out);

  ScriptRunner(Engine& engine, std::function<void()> afterFrame, std::function<bool(const std::string&)> screenshot,
               std::function<bool(const std::string&)> dump)
      : engine_(engine), afterFrame_(std::move(afterFrame)), screenshot_(std::move(screenshot)), dump_(std::move(dump)) {}

  // Runs the commands; nullopt, or a message naming the failing line.
  std::optional<std::string> Run(const std::vector<ScriptCommand>& commands, const std::string& fileName);
  void Frames(long n);
  // Where a "key" command's key goes (the front end, which owns full screen); without
  // one the game keys and Back go straight to the engine's input.
  void keys(std::function<void(int sdlKeycode)> key) { key_ = std::move(key); }
  // The same for a "button" command's controller button.
  void buttons(std::function<void(int sdlButton)> button) { button_ = std::move(button); }

 private:
  std::optional<std::string> Execute(const ScriptCommand& c);
  // Frames at the wall clock's pace until the dump's value at `key` reads `value`;
  // the error after `seconds` of wall time.
  std::optional<std::string> WaitUntil(const std::string& key, const std::string& value, float seconds);
  Engine& engine_;
  std::function<void()> afterFrame_;
  std::function<bool(const std::string&)> screenshot_;
  std::function<bool(const std::string&)> dump_;
  std::function<void(int)> key_;
  std::function<void(int)> button_;
};

}  // namespace quorvel
