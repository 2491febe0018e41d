// Linked into every test program: tests read the shipped resources of the
// source tree unless they choose a folder of their own.
#include "platform/base/Resources.h"

namespace {
[[maybe_unused]] const bool kResourceRootSet = quorvel::Resources::SetRoot(QUORVEL_DEFAULT_RESOURCES);
}  // namespace
