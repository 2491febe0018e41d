// The real game buys five hints for five diamonds in the hint shop while it is killed
// with SIGKILL at every step of every save (through the LD_PRELOAD injector). After
// each kill the next start must find the goods and their price together: the hints
// and diamonds from before the purchase, or both from after it.
#include <gtest/gtest.h>

#include <iostream>

#include "GameProcess.h"

namespace quorvel::testing {
namespace {

struct Purse {
  int diamonds = -1;
  int hints = -1;
  bool operator==(const Purse&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Purse& p) {
  return o << "{diamonds " << p.diamonds << ", hints " << p.hints << "}";
}

constexpr const char* kStart =
    R"({"ints":{"HasSelectedProfile":1,"PassedLevelCount":3,"HasPlayedBasicModeLevel2":1,"UsedHintCount":1,)"
    R"("HintCount":0,"DiamondCount":12},"floats":{},"strings":{}})";
constexpr const char* kScript =
    "wait 1.5\n"
    "tap MainView/LevelMap/Viewport/Content/Level4\n"
    "wait 4\n"
    "tap GameView/HintGroup/DisabledHintButton\n"
    "wait 0.5\n"
    "tap HintShopMenu/BuyHints/BuyButton\n"
    "wait 0.5\n"
    "tap SystemCanvas/MessageBox/CustomMessageBox/Buttons/Button1\n"
    "wait 1\n";

class PurchaseCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = fs::path(QUORVEL_TEST_BINARY_DIR) / "purchase-crash-test";
    fs::remove_all(work_);
    fs::create_directories(work_);
  }

  static fs::path Fresh(const fs::path& dir) {
    fs::create_directories(dir / "data");
    WriteWhole(dir / "data" / "prefs.json", kStart);
    return dir / "data";
  }

  // Loads the data folder the way a restart does.
  static std::optional<Purse> Restart(const fs::path& data, const fs::path& dir) {
    const fs::path dump = dir / "restart.json";
    if (GameProcess::Run({"--frames", "1", "--data-dir", data.string(), "--dump", dump.string()}, dir / "restart.err") != 0)
      return std::nullopt;
    const auto j = GameProcess::Dump(dump);
    if (!j) return std::nullopt;
    const Json& ints = (*j)["prefs"]["ints"];
    return Purse{ints.value("DiamondCount", 0), ints.value("HintCount", 3)};
  }

  fs::path work_;
};

TEST_F(PurchaseCrashTest, KilledAtAnySaveStepOfAPurchaseTheGoodsAndThePriceStayTogether) {
  const Purse before{12, 0};
  const Purse after{7, 5};
  // A whole run: the purchase happens, and how many save steps the run has.
  const fs::path whole = work_ / "whole";
  const fs::path data = Fresh(whole);
  WriteWhole(whole / "script.txt", kScript);
  const std::string preload = std::string("LD_PRELOAD=") + QUORVEL_KILL_AT_SAVE_STEP_LIB;
  const char* asanOrder = "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0";
  ASSERT_EQ(GameProcess::Run({"--script", (whole / "script.txt").string(), "--data-dir", data.string()}, whole / "run.err",
                             {preload, asanOrder, "QUORVEL_COUNT_STEPS_TO=" + (whole / "steps").string()}),
            0)
      << ReadWhole(whole / "run.err");
  ASSERT_EQ(Restart(data, whole), after) << "the script must buy the hints";
  const long steps = std::stol(ReadWhole(whole / "steps"));
  ASSERT_GT(steps, 0);

  int killed = 0, old = 0, bought = 0;
  for (long k = 1; k <= steps; k += QUORVEL_CRASH_STEP_STRIDE) {
    const fs::path dir = work_ / ("step-" + std::to_string(k));
    const fs::path d = Fresh(dir);
    WriteWhole(dir / "script.txt", kScript);
    const pid_t pid = GameProcess::Start({"--script", (dir / "script.txt").string(), "--data-dir", d.string()},
                                         {preload, asanOrder, "QUORVEL_KILL_AT_STEP=" + std::to_string(k)}, dir / "run.err");
    const int status = GameProcess::Wait(pid);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++killed;
    const std::optional<Purse> loaded = Restart(d, dir);
    ASSERT_TRUE(loaded) << "save step " << k << ": " << ReadWhole(dir / "restart.err");
    if (*loaded == before) ++old;
    else if (*loaded == after) ++bought;
    else ADD_FAILURE() << "save step " << k << ": loaded " << *loaded << ", neither " << before << " nor " << after;
    fs::remove_all(dir);
  }
  std::cout << "purchase kill trials: " << killed << " killed at save steps of " << steps
            << "; loaded before the purchase: " << old << ", after it: " << bought << "\n";
  EXPECT_GT(killed, 0);
  EXPECT_GT(old, 0);
}

}  // namespace
}  // namespace quorvel::testing
