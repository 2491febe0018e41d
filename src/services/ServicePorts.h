#pragma once
// The little the game's parts need of the app's services, as narrow interfaces: the
// scene hands the live ones (LiveServices) to each part, tests hand plain stand-ins.
#include <string>
#include <utility>
#include <vector>

#include "platform/MessageBoxInfo.h"

namespace quorvel {

using EventParams = std::vector<std::pair<std::string, std::string>>;

// The translated phrases.
class Texts {
 public:
  virtual ~Texts() = default;
  // The phrase translated, "{0}", "{1}"... replaced by args.
  virtual std::string Localize(const std::string& phrase, const std::vector<std::string>& args = {}) const = 0;
};

// Message boxes and the short notices.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A box of the game's dialogs: one button a label, all answered by onClick.
  virtual void Ask(const std::string& header, const std::string& body, const std::vector<std::string>& buttons,
                   const MessageBoxButtonCallback& onClick) = 0;
  virtual void Close(const std::string& boxId) = 0;
  virtual void Toast(const std::string& text) = 0;
};

class Sounds {
 public:
  virtual ~Sounds() = default;
  virtual void Play(const std::string& name) = 0;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void LogEvent(const std::string& name, const EventParams& params = {}) = 0;
};

}  // namespace quorvel
