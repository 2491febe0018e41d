#pragma once
// The backend the game runs with, chosen once at start: embedded (offline, the
// default) or HTTP when a backend address is given.
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "platform/cloud/CloudBackend.h"

namespace quorvel {

class Cloud {
 public:
  // The installed backend; a do-nothing one before Install.
  static CloudBackend& backend();
  static void Install(std::unique_ptr<CloudBackend> backend);
  static void Uninstall();

  // "--backend URL" first, else $QUORVEL_BACKEND, else "" (embedded).
  static std::string BackendAddress(const std::string& fromCommandLine);
  // HTTP for a non-empty address, else embedded; why not for a bad address. `caFile`:
  // the certificates an HTTPS backend is checked against ("" for the system's).
  static std::variant<std::unique_ptr<CloudBackend>, std::string> Create(const std::string& address,
                                                                         const std::filesystem::path& resources,
                                                                         const std::filesystem::path& dataDir,
                                                                         const std::string& caFile = "");
};

}  // namespace quorvel
