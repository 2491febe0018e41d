#pragma once
// Plain stand-ins for the service ports: message boxes the test answers, texts that
// are their own phrase, and recorded toasts, sounds and analytics events.
#include <string>
#include <utility>
#include <vector>

#include "services/ServicePorts.h"

namespace quorvel::testing::support {

// A phrase is its own translation, "{0}", "{1}"... replaced by the arguments.
struct PlainTexts : Texts {
  std::string Localize(const std::string& phrase, const std::vector<std::string>& args = {}) const override {
    std::string out = phrase;
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string mark = "{" + std::to_string(i) + "}";
      for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark)) out.replace(at, mark.size(), args[i]);
    }
    return out;
  }
};

// Boxes stay open until the test answers the newest one.
struct ScriptedDialogs : Dialogs {
  struct Box {
    std::string body;
    std::vector<std::string> buttons;
    MessageBoxButtonCallback onClick;
  };
  std::vector<Box> open;
  std::vector<std::string> toasts;

  void Ask(const std::string&, const std::string& body, const std::vector<std::string>& buttons,
           const MessageBoxButtonCallback& onClick) override {
    open.push_back({body, buttons, onClick});
  }
  void Close(const std::string&) override {
    if (!open.empty()) open.pop_back();
  }
  void Toast(const std::string& text) override { toasts.push_back(text); }

  std::string Body() const { return open.empty() ? "" : open.back().body; }
  // Presses the button of that label on the newest box; false without one.
  bool Answer(const std::string& label) {
    if (open.empty()) return false;
    const Box box = open.back();
    MessageBoxInfo info;
    info.body = box.body;
    MessageBoxButtonInfo pressed;
    pressed.text = label;
    box.onClick(info, pressed);
    return true;
  }
};

struct RecordingSounds : Sounds {
  std::vector<std::string> played;
  void Play(const std::string& name) override { played.push_back(name); }
};

struct RecordingAnalytics : Analytics {
  std::vector<std::pair<std::string, EventParams>> events;
  void LogEvent(const std::string& name, const EventParams& params = {}) override { events.emplace_back(name, params); }
};

}  // namespace quorvel::testing::support
