#pragma once
// The state dump read by testers and tools: frame, time, screen, saved values,
// every node active in the hierarchy, plus sections that subsystems register
// (for example "game").
#include <functional>
#include <string>

#include "platform/base/Json.h"

namespace quorvel {

class Engine;

class StateDump {
 public:
  using Section = std::function<Json()>;
  static void SetSection(const std::string& name, Section section);
  static void RemoveSection(const std::string& name);
  static Json Build(Engine& engine);
  static bool Write(Engine& engine, const std::string& path);
};

}  // namespace quorvel
