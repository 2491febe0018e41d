// HttpService in the test's own process, without a network: the storage queue in
// front of a slow store, and whose address the rate limit counts.
#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>

#include "HttpService.h"
#include "support/StubEventStore.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;

const std::string oneEvent = R"({"installId":"install-1","events":[{"seq":1,"name":"StartLevel","time":1}]})";

// Holds every AddEvents until opened.
class GatedStore : public test::StubEventStore {
 public:
  StoreResult AddEvents(const EventBatch& batch) override {
    std::unique_lock lock(mutex_);
    ++entered_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    return {true, static_cast<int64_t>(batch.events.size()), 0};
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  bool WaitEntered(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 5s, [&] { return entered_ >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int entered_ = 0;
  bool open_ = false;
};

HttpRequest Request(const std::string& method, const std::string& target, const std::string& body = "",
                    const std::string& peer = "127.0.0.1") {
  HttpRequest request;
  request.method = method;
  request.target = target;
  request.body = body;
  request.peer = peer;
  return request;
}

class HttpServiceRoutingTest : public ::testing::Test {
 protected:
  std::unique_ptr<ConfigSource> config_ = [] {
    std::string error;
    return ConfigSource::Open("", error);
  }();
};

TEST_F(HttpServiceRoutingTest, AFullStorageQueueAnswers503AtOnceAndTheOthersStillComeThrough) {
  GatedStore store;
  RateLimiter limiter(0, 0);
  std::vector<std::promise<HttpResponse>> answers(3);
  {
    StorageQueue storage(1, 1);
    HttpService service(store, *config_, limiter, storage, TrustedProxies(), [] { return int64_t{5}; });
    for (auto& answer : answers) {
      service.Handle(Request("POST", "/v1/events", oneEvent), [&answer](HttpResponse res) { answer.set_value(res); });
      if (&answer == &answers[0]) {
        ASSERT_TRUE(store.WaitEntered(1));
      }
    }
    // One in the store, one waiting: the third is refused without waiting.
    auto third = answers[2].get_future();
    ASSERT_EQ(third.wait_for(0s), std::future_status::ready);
    const HttpResponse busy = third.get();
    EXPECT_EQ(busy.status, 503);
    EXPECT_EQ(busy.body, R"({"error":"storage busy"})");
    EXPECT_EQ(busy.headers, (decltype(busy.headers){{"Retry-After", "1"}}));
    // Nothing else waits for the store.
    std::promise<HttpResponse> health;
    service.Handle(Request("GET", "/v1/health"), [&health](HttpResponse res) { health.set_value(res); });
    EXPECT_EQ(health.get_future().get().status, 200);
    store.Open();
    // The jobs use the service: they end before it does.
    for (int i = 0; i < 2; ++i) {
      auto future = answers[i].get_future();
      ASSERT_EQ(future.wait_for(5s), std::future_status::ready) << i;
      EXPECT_EQ(future.get().body, R"({"accepted":1,"duplicates":0})") << i;
    }
  }
}

TEST_F(HttpServiceRoutingTest, TheRateLimitCountsTheClientBehindATrustedProxyOnly) {
  test::StubEventStore store;
  // One request a client, and no refill within the test.
  RateLimiter limiter(1e-6, 1);
  StorageQueue storage(1, 8);
  TrustedProxies proxies;
  ASSERT_TRUE(proxies.Add("127.0.0.1,10.0.0.0/8"));
  HttpService service(store, *config_, limiter, storage, proxies, [] { return int64_t{5}; });
  struct Step {
    const char* what;
    std::string peer;
    std::string forwardedFor;
    int status;
  } steps[] = {
      {"first client through the proxy", "127.0.0.1", "203.0.113.5", 0},
      {"the same client again", "127.0.0.1", "203.0.113.5", 429},
      {"another client through the proxy", "127.0.0.1", "203.0.113.6", 0},
      {"through two proxies", "10.1.2.3", "203.0.113.7, 127.0.0.1", 0},
      {"the same through one", "127.0.0.1", "203.0.113.7", 429},
      {"a forged hop before the real client", "127.0.0.1", "203.0.113.99, 203.0.113.8", 0},
      {"the forged address is not its own", "127.0.0.1", "203.0.113.99", 0},
      {"an untrusted peer", "198.51.100.7", "203.0.113.9", 0},
      {"claiming another client does not help", "198.51.100.7", "203.0.113.10", 429},
      {"the proxy's own requests", "127.0.0.1", "", 0},
      {"and again", "127.0.0.1", "", 429},
  };
  for (const Step& step : steps) {
    HttpRequest head = Request("GET", "/v1/health", "", step.peer);
    if (!step.forwardedFor.empty()) head.headers.emplace_back("X-Forwarded-For", step.forwardedFor);
    const auto refusal = service.CheckHead(head);
    EXPECT_EQ(refusal ? refusal->status : 0, step.status) << step.what;
  }
}

TEST(TrustedProxiesTest, AddressesAndNetworks) {
  struct Case {
    const char* list;
    bool valid;
  } lists[] = {
      {"127.0.0.1", true},   {"10.0.0.0/8", true},  {"::1", true},          {"fd00::/8", true},
      {"127.0.0.1, ::1", true}, {"", false},        {"localhost", false},   {"10.0.0.0/33", false},
      {"1.2.3.4/", false},   {",", false},          {"127.0.0.1,,::1", false}, {"::1/129", false},
  };
  for (const Case& c : lists) EXPECT_EQ(TrustedProxies().Add(c.list), c.valid) << c.list;

  TrustedProxies proxies;
  ASSERT_TRUE(proxies.Add("127.0.0.1, 10.0.0.0/8, fd00::/8"));
  struct Peer {
    const char* address;
    bool trusted;
  } peers[] = {
      {"127.0.0.1", true},  {"::ffff:127.0.0.1", true}, {"10.255.0.1", true}, {"11.0.0.1", false},
      {"fd12::1", true},    {"fe80::1", false},         {"127.0.0.2", false}, {"[fd00::1]:443", true},
      {"10.0.0.1:8080", true}, {"garbage", false},
  };
  for (const Peer& p : peers) EXPECT_EQ(proxies.Trusts(p.address), p.trusted) << p.address;
}

TEST(StorageQueueTest, JobsTakenAreAllDoneBeforeItEnds) {
  std::vector<int> done;
  {
    StorageQueue queue(1, 10);
    for (int i = 0; i < 10; ++i) {
      StorageQueue::Job job = [&done, i] {
        std::this_thread::sleep_for(1ms);
        done.push_back(i);
      };
      EXPECT_TRUE(queue.TryPost(job)) << i;
    }
  }
  EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
}  // namespace quorvel
