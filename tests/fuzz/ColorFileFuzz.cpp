// The profile-picture colour file as SaveManager reads it from the data folder, and
// one picture's entry by index.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/GlobalValue.h"
#include "platform/base/Log.h"
#include "platform/base/PersistentFolder.h"
#include "state/SaveManager.h"

namespace {
// Points PersistentFolder at a temporary folder and returns the full path of the colour file in
// it. The process id in the folder's name keeps fuzzers that run side by side from overwriting
// each other's file. The file name is appended straight to Path(), with no separator added here.
std::string SetUpFolder() {
  quorvel::LogSettings::SetEchoToStderr(false);
  const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
  const std::filesystem::path dir = base / ("quorvel-fuzz-colors-" + std::to_string(::getpid()));
  quorvel::PersistentFolder::SetPath(dir);
  return quorvel::PersistentFolder::Path() + quorvel::GlobalValue::nameSavedProfilePictureColorSettingData;
}
}  // namespace

// The index comes from the input's length, so it stays within 0 to 59: 61 bytes ask for entry 1.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = SetUpFolder();
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before SaveManager reads it.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  const auto all = quorvel::SaveManager::AllProfileColorSetting();
  (void)quorvel::DumpJson(quorvel::Json(all));
  (void)quorvel::SaveManager::GetProfilePictureColorSettingByIndex(size % 60);
  return 0;
}
