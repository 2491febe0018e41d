// install-id as the game reads it at start: a good id is kept as it is, anything else
// is replaced by a new good id, which is stored and read back the next time.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/Log.h"
#include "platform/cloud/InstallId.h"
#include "protocol/WireText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvel;
  static const bool quiet = (LogSettings::SetEchoToStderr(false), true);
  (void)quiet;
  // In memory where there is such a folder: every save is synced, and a disk makes that slow.
  static const std::filesystem::path dir =
      (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path()) / ("quorvel-fuzz-id-" + std::to_string(::getpid()));
  static const bool cleaned = (std::atexit([] {
                                std::error_code ignored;
                                std::filesystem::remove_all(dir, ignored);
                              }),
                              true);
  (void)cleaned;
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "install-id";
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

  const std::string id = InstallId::LoadOrCreate(file);
  if (!InstallId::IsValid(id) || !WireText::IsInstallId(id)) std::abort();
  const std::string firstLine = text.substr(0, text.find('\n'));
  if (InstallId::IsValid(firstLine) && id != firstLine) std::abort();
  if (InstallId::LoadOrCreate(file) != id) std::abort();
  return 0;
}
