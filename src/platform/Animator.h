#pragma once
// Named triggers and bool parameters mapped to short procedural animations
// (tasks owned by the node, so hiding the node stops them).
#include <functional>
#include <map>
#include <string>

#include "platform/Task.h"

namespace quorvel {

class Node;

class Animator {
 public:
  explicit Animator(Node& node) : node_(node) {}
  using Clip = std::function<Task(Node&)>;
  using BoolClip = std::function<Task(Node&, bool)>;

  Animator& OnTrigger(const std::string& name, Clip clip);
  Animator& OnBool(const std::string& name, BoolClip clip);
  // Starts the trigger's clip, stopping the clip this animator is playing.
  void SetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  std::string lastTrigger() const { return lastTrigger_; }
  bool playing() const;

 private:
  Node& node_;
  std::map<std::string, Clip> triggers_;
  std::map<std::string, BoolClip> bools_;
  std::map<std::string, bool> boolValues_;
  std::string lastTrigger_;
  TaskHandle playing_;
};

}  // namespace quorvel
