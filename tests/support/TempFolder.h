#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes. path stays empty when the folder could not be made.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace quorvel::support {

struct TempFolder {
  std::filesystem::path path;
  explicit TempFolder(const std::string& prefix = "quorvel") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
};

}  // namespace quorvel::support
