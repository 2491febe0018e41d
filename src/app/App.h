#pragma once
#include <string>
#include <vector>

namespace quorvel {

class App {
 public:
  // The whole program: returns the process exit code; nothing escapes it.
  static int Main(const std::vector<std::string>& args);

 private:
  static int Run(const std::vector<std::string>& args);
};

}  // namespace quorvel
