// Scripts that wait for the world: wait-until reads the state dump and keeps game
// time to the wall clock, so a game's timed waits give slow answers their real time.
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/Engine.h"
#include "platform/StateDump.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The first word is the key, the last is the time, and whatever lies between is the value, spaces
// included. So "shop.timestampStatus Failed to parse timestamp string 10" still gives three
// arguments, with the five middle words as args[1]. Parse returns nullopt on success and a message
// otherwise.
TEST(ScriptRunnerParse, WaitUntilTakesAKeyAValueAndABoundedTime) {
  struct Case {
    const char* line;
    const char* error;  // "" when it parses
  };
  // Zero seconds is accepted, so a script can check a value without waiting. Negative times and
  // times above 3600 get different messages.
  const Case cases[] = {
      {"wait-until shop.offersShown true 10", ""},
      {"wait-until game.gameState Win 0", ""},
      {"wait-until shop.timestampStatus Failed to parse timestamp string 10", ""},
      {"wait-until shop.offersShown true", "'wait-until' takes 3 argument(s)"},
      {"wait-until shop.offersShown true soon", "'soon' is not a number"},
      {"wait-until shop.offersShown true -1", "'-1' must not be negative"},
      {"wait-until shop.offersShown true 4000", "'4000' is out of range (0 to 3600)"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptCommand> out;
    const std::optional<std::string> error = ScriptRunner::Parse(c.line, "s.txt", out);
    if (*c.error == '\0') {
      EXPECT_EQ(error, std::nullopt) << c.line;
      ASSERT_EQ(out.size(), 1u);
      EXPECT_EQ(out[0].args.size(), 3u);
      if (out[0].args[0] == "shop.timestampStatus") {
        EXPECT_EQ(out[0].args[1], "Failed to parse timestamp string");
      }
      // Only the time is kept as a number; the key and the value stay text.
      ASSERT_EQ(out[0].numbers.size(), 1u);
    } else {
      ASSERT_TRUE(error) << c.line;
      EXPECT_NE(error->find(c.error), std::string::npos) << *error;
    }
  }
}

// The engine is declared before the runner because members are built in that order and the runner
// is constructed from it. The flag is atomic because one test sets it from a second thread while
// the section callback reads it.
struct WaitUntilTest : ::testing::Test {
  Engine engine;
  ScriptRunner runner{engine, nullptr, nullptr, nullptr};
  std::atomic<bool> ready{false};
  void SetUp() override {
    StateDump::SetSection("world", [this] {
      return Json{{"ready", ready.load()}, {"list", Json::array({Json{{"name", "first"}}})}};
    });
  }
  // The callback captures this, so it has to be removed before the fixture is destroyed.
  void TearDown() override { StateDump::RemoveSection("world"); }
  // Parse errors and run errors come back through the same optional, so expecting nullopt rules
  // out both.
  std::optional<std::string> Run(const std::string& script) {
    std::vector<ScriptCommand> commands;
    if (auto error = ScriptRunner::Parse(script, "s.txt", commands)) return error;
    return runner.Run(commands, "s.txt");
  }
};

TEST_F(WaitUntilTest, ReturnsWhenTheValueArrivesWithGameTimeKeptToTheWallClock) {
  // The thread starts before the clock is read, so its 300 ms sleep may already be under way; the
  // lower bound of 0.29 s leaves room for that.
  std::thread world([this] {
    std::this_thread::sleep_for(300ms);
    ready = true;
  });
  const auto start = Clock::now();
  const double gameStart = engine.time();
  const std::optional<std::string> error = Run("wait-until world.ready true 5\n");
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  // Joined before the checks, because destroying a thread that is still joinable ends the process.
  world.join();
  EXPECT_EQ(error, std::nullopt);
  EXPECT_GE(wall, 0.29);
  EXPECT_LT(wall, 2.0);
  // The frames ran at the wall clock's pace: no more game time than wall time (and a frame).
  EXPECT_LE(engine.time() - gameStart, wall + 1.0 / 60 + 1e-3);
  // The other side of the bound: a wait that held game time still while the wall clock ran would
  // fail here.
  EXPECT_GE(engine.time() - gameStart, 0.25);
}

// A number in a path is a list index, so world.list.0.name reads the name of the first element.
// Both waits together must end well before their 5 s limits.
TEST_F(WaitUntilTest, ValuesAlreadyThereAndPathsIntoLists) {
  ready = true;
  const auto start = Clock::now();
  EXPECT_EQ(Run("wait-until world.ready true 5\nwait-until world.list.0.name first 5\n"), std::nullopt);
  EXPECT_LT(Clock::now() - start, 500ms);
}

// A value that differs is quoted in the message, while a path that leads nowhere is called
// missing. An index past the end (7 in a list of one) and a step into a plain boolean count as
// missing too, and are waited for like the rest.
TEST_F(WaitUntilTest, GivesUpAfterItsWallTimeNamingWhatItSaw) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"wait-until world.ready true 0.3\n", "s.txt:1: 'world.ready' is 'false', not 'true', after 0.3 s"},
      {"wait-until world.none x 0.2\n", "s.txt:1: 'world.none' is missing, not 'x', after 0.2 s"},
      {"wait-until world.list.7.name x 0.2\n", "is missing"},
      {"wait-until world.ready.deeper x 0.2\n", "is missing"},
  };
  for (const Case& c : cases) {
    const auto start = Clock::now();
    const std::optional<std::string> error = Run(c.script);
    ASSERT_TRUE(error) << c.script;
    EXPECT_NE(error->find(c.error), std::string::npos) << *error;
    EXPECT_LT(Clock::now() - start, 1500ms) << c.script;
  }
}

}  // namespace
}  // namespace quorvel
