// The links' fallbacks with the desktop's own opener: a stand-in xdg-open on PATH
// whose exit status decides, as xdg-open's does on a desktop without a browser.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ServicesFixture.h"
#include "platform/DesktopPhoneSystem.h"
#include "platform/base/Log.h"
#include "services/CommonFunctions.h"
#include "services/TextManager.h"
#include "services/ToastManager.h"
#include "support/CloudDoubles.h"
#include "support/TempFolder.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

struct LinkChainTest : ServicesFixture {
  support::TempFolder dir;
  std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  testing::CloudInstall cloud;
  DesktopPhoneSystem phone;
  std::unique_ptr<CommonFunctions> common = std::make_unique<CommonFunctions>();

  LinkChainTest() {
    ::setenv("PATH", (dir.path.string() + ":" + savedPath).c_str(), 1);
    PhoneSystem::Set(&phone);
    // No store app on this desktop.
    Script("xdg-mime", "exit 0");
  }
  ~LinkChainTest() override {
    PhoneSystem::Set(nullptr);
    ::setenv("PATH", savedPath.c_str(), 1);
  }
  void Script(const std::string& name, const std::string& body) {
    const fs::path p = dir.path / name;
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(p, fs::perms::owner_all);
  }
  // The opener's stand-in records each link and exits with `status`.
  void Opener(int status) {
    Script("xdg-open", "echo \"$1\" >> " + (dir.path / "opened").string() + "\nexit " + std::to_string(status));
  }
  std::vector<std::string> Opened() const {
    std::vector<std::string> out;
    std::ifstream in(dir.path / "opened");
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  // Frames in real time until `done` holds, at most 5 s.
  template <typename F>
  void FramesUntil(F done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Frames(2);
  }
};

TEST_F(LinkChainTest, AFailingOpenerTakesTheWebLinkThenTheToastNamesTheAddress) {
  const std::string web = CommonFunctions::storeWebDetailsPrefix() + "org.example.app";
  const std::string toast = TextManager::localizeText("Oops! The link could not be opened. Please visit {0}", {web});
  const struct {
    int status;
    bool toastShown;
  } cases[] = {{1, true}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    Opener(c.status);
    fs::remove(dir.path / "opened");
    ToastManager::PopToast("");
    LogCapture log;
    CommonFunctions::OpenGooglePlayStoreWithAppId("org.example.app");
    FramesUntil([&] { return ToastManager::toastText() == toast || !Opened().empty(); });
    FramesUntil([&] { return ToastManager::toastText() == toast || !c.toastShown; });
    // The store link has no handler here; the opener sees only the web page.
    EXPECT_EQ(Opened(), std::vector<std::string>{web});
    EXPECT_EQ(log.Count("[CommonFunctions][OpenGooglePlayStoreWithAppId] Exception when opening Android app link."), 1);
    EXPECT_EQ(log.Count("[CommonFunctions][OpenGooglePlayStoreWithAppId] Exception when opening Android backup app link."),
              c.toastShown ? 1 : 0);
    EXPECT_EQ(ToastManager::toastText() == toast, c.toastShown);
  }
}

TEST_F(LinkChainTest, NoOpenerAtAllFailsAtOnce) {
  // PATH holds only the stand-in folder and no xdg-open in it.
  ::setenv("PATH", dir.path.c_str(), 1);
  LogCapture log;
  CommonFunctions::OpenLinks({{"https://example.org/a", "first failed"}, {"https://example.org/b", "second failed"}});
  Frames(2);
  EXPECT_EQ(log.Count("first failed"), 1);
  EXPECT_EQ(log.Count("second failed"), 1);
  EXPECT_EQ(ToastManager::toastText(),
            TextManager::localizeText("Oops! The link could not be opened. Please visit {0}", {"https://example.org/b"}));
}

}  // namespace
}  // namespace quorvel
