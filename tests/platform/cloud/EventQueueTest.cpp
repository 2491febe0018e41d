#include "platform/cloud/EventQueue.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <thread>

#include "platform/base/Log.h"
#include "platform/cloud/CloudTestSupport.h"

namespace quorvel {
namespace {

struct EventQueueTest : ::testing::Test {
  testing::TempFolder dir;
  std::filesystem::path file() const { return dir.path / "queue.json"; }
};

TEST_F(EventQueueTest, NumbersKeepRisingAcrossRestartsAndDeliveredEventsGo) {
  {
    EventQueue q(file());
    EXPECT_TRUE(q.Push("StartLevel", 1000, {{"level", "1"}}));
    EXPECT_TRUE(q.Push("LevelFinished", 2000, {{"level", "1"}}));
    EXPECT_TRUE(q.Push("StartLevel", 3000, {{"level", "2"}}));
    const auto first = q.Peek(2);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].seq, 1);
    EXPECT_EQ(first[1].seq, 2);
    // Removal is by number and inclusive: events 1 and 2 go, 3 stays for the reopened queue.
    EXPECT_TRUE(q.RemoveThrough(2));
  }
  EventQueue q(file());
  ASSERT_EQ(q.size(), 1u);
  const auto left = q.Peek(10);
  EXPECT_EQ(left[0].seq, 3);
  EXPECT_EQ(left[0].name, "StartLevel");
  EXPECT_EQ(left[0].timeMs, 3000);
  EXPECT_EQ(left[0].parameters, (EventParameters{{"level", "2"}}));
  q.RemoveThrough(3);
  q.Push("UseHint", 4000, {});
  EXPECT_EQ(q.Peek(10).front().seq, 4);  // never reused, even with the queue empty
}

TEST_F(EventQueueTest, FullQueueDropsTheOldest) {
  EventQueue q(file(), 3);
  for (int i = 0; i < 5; ++i) q.Push("E" + std::to_string(i), i, {});
  const auto all = q.Peek(10);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all.front().name, "E2");
  // Dropped events still use up their numbers: E0 to E4 were 1 to 5, and 3 to 5 remain.
  EXPECT_EQ(all.back().seq, 5);
}

TEST_F(EventQueueTest, ACorruptFileIsKeptAsideAndNumberingJumpsAboveAnythingUsed) {
  // This is well-formed JSON, but the parameter x is a number where the queue keeps strings, and
  // that is enough to reject the whole file.
  std::ofstream(file()) << R"({"nextSeq":7,"events":[{"seq":5,"name":"A","time":1,"params":{"x":2}}]})";
  LogCapture log;
  EventQueue q(file());
  EXPECT_EQ(q.size(), 0u);
  EXPECT_EQ(log.Count("[EventQueue][Load] Corrupt queue kept aside"), 1);
  // The file's own nextSeq of 7 is not trusted, since reusing a number would make a new event look
  // already delivered.
  EXPECT_GT(q.nextSeq(), 1000000000000LL);
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path))
    if (e.path().filename().string().starts_with("queue.json.corrupt-")) ++aside;
  EXPECT_EQ(aside, 1);
}

// Numbers the queue itself never writes: each file is kept aside, and the numbering
// that follows stays far from overflowing.
TEST_F(EventQueueTest, NumbersOutOfOrderOrNearOverflowAreACorruptFile) {
  const char* files[] = {
      R"({"nextSeq":1,"events":[{"seq":9223372036854775807,"name":"A","time":1,"params":{}}]})",
      R"({"nextSeq":9223372036854775807,"events":[]})",
      R"({"nextSeq":0,"events":[]})",
      R"({"nextSeq":9,"events":[{"seq":5,"name":"A","time":1,"params":{}},{"seq":3,"name":"B","time":1,"params":{}}]})",
      R"({"nextSeq":9,"events":[{"seq":4,"name":"A","time":1,"params":{}},{"seq":4,"name":"B","time":1,"params":{}}]})",
      R"({"nextSeq":9,"events":[{"seq":0,"name":"A","time":1,"params":{}}]})",
  };
  for (const char* text : files) {
    std::ofstream(file(), std::ios::trunc) << text;
    LogCapture log;
    EventQueue q(file());
    EXPECT_EQ(q.size(), 0u) << text;
    EXPECT_EQ(log.Count("[EventQueue][Load] Corrupt queue kept aside"), 1) << text;
    EXPECT_LT(q.nextSeq(), EventQueue::kMaxSeq);
    EXPECT_TRUE(q.Push("A", 1, {}));
  }
  // A queue the game wrote loads as it was, its numbering going on above it.
  std::ofstream(file(), std::ios::trunc)
      << R"({"nextSeq":9,"events":[{"seq":3,"name":"A","time":1,"params":{}},{"seq":12,"name":"B","time":1,"params":{}}]})";
  EventQueue q(file());
  EXPECT_EQ(q.size(), 2u);
  EXPECT_EQ(q.nextSeq(), 13);
}

TEST_F(EventQueueTest, AnUnwritableQueueHandsOutNothingItCouldLose) {
  std::filesystem::create_directories(dir.path / "ro");
  const auto f = dir.path / "ro" / "queue.json";
  EventQueue q(f);
  std::filesystem::remove_all(dir.path / "ro");  // the folder is gone: every write fails
  LogCapture log;
  EXPECT_FALSE(q.Push("A", 1, {}));
  EXPECT_EQ(q.size(), 1u);
  // The event is held in memory but hidden from Peek until it is on disk. Sent earlier, it could
  // be lost in a restart and its number given to another event.
  EXPECT_TRUE(q.Peek(10).empty());
  std::filesystem::create_directories(dir.path / "ro");
  EXPECT_TRUE(q.Push("B", 2, {}));
  // The successful write for B saves A too, so both become visible.
  EXPECT_EQ(q.Peek(10).size(), 2u);
}

// A child adds events as fast as it can and is killed at a random moment, 20 times
// over: each time the file holds a whole queue, numbered without gaps, and numbering
// goes on above it.
TEST_F(EventQueueTest, KillDuringWritesLeavesAWholeQueue) {
  std::mt19937 random(7);
  long long lastSeen = 0;
  for (int round = 0; round < 20; ++round) {
    // The child says when its first event is written, so that a loaded machine
    // still gives every round at least one write before the kill.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      LogSettings::SetEchoToStderr(false);
      EventQueue q(file());
      for (int i = 0;; ++i) {
        q.Push("StartLevel", i, {{"level", std::to_string(i)}});
        if (i == 0) {
          const char byte = 1;
          (void)!::write(ready[1], &byte, 1);
          ::close(ready[1]);
        }
        if (i % 7 == 0) q.RemoveThrough(q.nextSeq() - 4);
      }
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 40));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    LogCapture log;
    EventQueue q(file());
    EXPECT_EQ(log.Count("Corrupt"), 0) << "round " << round;
    const auto all = q.Peek(100000);
    for (size_t i = 1; i < all.size(); ++i) ASSERT_EQ(all[i].seq, all[i - 1].seq + 1);
    if (!all.empty()) {
      EXPECT_LT(all.back().seq, q.nextSeq());
    }
    EXPECT_GE(q.nextSeq(), lastSeen);
    lastSeen = q.nextSeq();
  }
  EXPECT_GT(lastSeen, 20);
}

}  // namespace
}  // namespace quorvel
