// A translation table as the game loads it from the resource folder, then a lookup.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Localization.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"

namespace {
// Builds a resource root with an i18n folder and makes it the root before any table is loaded. The
// returned file is named xx.json to match the language code set for each input.
std::filesystem::path SetUpFolder() {
  quorvel::LogSettings::SetEchoToStderr(false);
  const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
  const std::filesystem::path root = base / ("quorvel-fuzz-i18n-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "i18n");
  quorvel::Resources::SetRoot(root);
  return root / "i18n" / "xx.json";
}
}  // namespace

// Looks up one fixed key and one taken from the input, cut to its first 16 bytes, so a 40-byte
// input is also searched for by its opening 16.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Being static, the set-up runs once, on the first input.
  static const std::filesystem::path file = SetUpFolder();
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  // Comes after the write, so the table on disk is already that of the current input.
  quorvel::Localization::SetLanguage("xx");
  (void)quorvel::Localization::Translate("OK");
  (void)quorvel::Localization::Translate(std::string(reinterpret_cast<const char*>(data), size < 16 ? size : 16));
  return 0;
}
