#pragma once
// An engine drawing through the headless front end, for benchmarks and screenshot
// tests: check ok() (and error) before use.
#include <string>

#include "platform/Engine.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace quorvel::support {

struct HeadlessScreen {
  explicit HeadlessScreen(int width = 1080, int height = 1920) {
    const std::optional<std::string> failed = frontEnd.Init({.headless = true, .width = width, .height = height});
    ok_ = !failed;
    error = failed.value_or("");
  }
  bool ok() const { return ok_; }

  Engine engine;
  SdlFrontEnd frontEnd{engine};
  std::string error;

 private:
  bool ok_ = false;
};

}  // namespace quorvel::support
