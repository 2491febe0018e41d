#pragma once
// The service ports over the app's running services: text, message boxes, toasts,
// sound effects and analytics. Holds nothing; each call goes to the service of the
// moment and does nothing while it is absent.
#include "services/ServicePorts.h"

namespace quorvel {

class LiveServices : public Texts, public Dialogs, public Sounds, public Analytics {
 public:
  std::string Localize(const std::string& phrase, const std::vector<std::string>& args = {}) const override;
  void Ask(const std::string& header, const std::string& body, const std::vector<std::string>& buttons,
           const MessageBoxButtonCallback& onClick) override;
  void Close(const std::string& boxId) override;
  void Toast(const std::string& text) override;
  void Play(const std::string& name) override;
  void LogEvent(const std::string& name, const EventParams& params = {}) override;
};

}  // namespace quorvel
