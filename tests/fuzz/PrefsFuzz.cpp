// prefs.json as the store loads it, then written back and loaded again: what was
// accepted must come back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (quorvel::LogSettings::SetEchoToStderr(false), true);
  (void)quiet;
  quorvel::PreferenceStore store;
  if (!store.LoadText(std::string(reinterpret_cast<const char*>(data), size))) return 0;
  const std::string written = quorvel::DumpJson(store.ToJson());
  quorvel::PreferenceStore again;
  if (!again.LoadText(written) || quorvel::DumpJson(again.ToJson()) != written) std::abort();
  return 0;
}
