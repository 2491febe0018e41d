#pragma once
// The operator's settings file (/etc/quorvel-server/quorvel-server.conf in the
// package): one "option = value" a line, option being a long option of the server
// without its dashes; "#" starts a comment line. The command line wins over it.
#include <string>
#include <vector>

namespace quorvel {

class ServerConfigFile {
 public:
  struct Setting {
    std::string option;  // with its dashes: "--port"
    std::string value;
    int line = 0;
  };

  // A settings file is a few lines; anything larger is not one.
  static constexpr size_t kMaxBytes = 64 * 1024;

  // False with error ("FILE:LINE: what", or why the file cannot be read).
  static bool Read(const std::string& path, std::vector<Setting>& settings, std::string& error);
  static bool Parse(const std::string& text, const std::string& path, std::vector<Setting>& settings,
                    std::string& error);
};

}  // namespace quorvel
