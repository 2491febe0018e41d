/*
 * Sends a bounded burst of HTTP POSTs to a server and prints its throughput and latency. Run
 * parses the arguments and hands the options to Load, which splits the requests over threads that
 * each execute Client on a connection of their own. Every thread writes only to its own latency
 * list and failure count, so no lock is needed; Load merges them after joining. The exit code is 0
 * when no request failed, 1 when some did and 2 for bad arguments.
 */
#include "LoadGenerator.h"

#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

namespace quorvel {

namespace {

using Clock = std::chrono::steady_clock;

// The whole text must be a number: "12x" leaves ptr short of end, and an overflow sets ec. A
// number outside low..high is still written to out, so callers must drop out when this returns
// false.
bool ParseInt(const std::string& text, int low, int high, int& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end && out >= low && out <= high;
}

// Numbers the events firstSeq to firstSeq + batch - 1 and derives time and level from that number.
// Levels stay in 1..200: 199 gives 200, and 200 gives 1 again.
std::string EventBody(const std::string& installId, int64_t firstSeq, int batch) {
  nlohmann::json events = nlohmann::json::array();
  for (int i = 0; i < batch; ++i) {
    events.push_back({{"seq", firstSeq + i},
                      {"name", i % 2 ? "LevelFinished" : "StartLevel"},
                      {"time", 1766448000000 + firstSeq + i},
                      {"params", {{"level", std::to_string(1 + (firstSeq + i) % 200)}}}});
  }
  return nlohmann::json{{"installId", installId}, {"events", events}}.dump();
}

double Percentile(std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  return sorted[std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())))];
}

}  // namespace

// Options come as name and value pairs, and a repeated one overrides the earlier. error must be
// empty on entry, since the final result is read from it.
bool LoadGenerator::Parse(const std::vector<std::string>& args, Options& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return false;
    }
    const std::string& value = args[++i];
    bool good = true;
    if (name == "--port") {
      good = ParseInt(value, 1, 65535, options.port);
    } else if (name == "--kind") {
      good = value == "timestamp" || value == "events";
      options.kind = value == "events" ? Kind::Events : Kind::Timestamp;
    } else if (name == "--requests") {
      good = ParseInt(value, 1, 1000000, options.requests);
    } else if (name == "--seconds") {
      int s = 0;
      good = ParseInt(value, 1, 60, s);
      options.seconds = s;
    } else if (name == "--clients") {
      good = ParseInt(value, 1, 16, options.clients);
    } else if (name == "--batch") {
      good = ParseInt(value, 1, 500, options.batch);
    } else {
      error = "unknown option " + name;
      return false;
    }
    if (!good) {
      error = "bad value for " + name;
      return false;
    }
  }
  // ParseInt refuses port 0, so 0 here can only mean that the option was not given.
  if (options.port == 0) error = "--port is needed";
  return error.empty();
}

void LoadGenerator::Client(const Options& options, int index, int requests, std::vector<double>& latenciesMs,
                           int64_t& failed) {
  httplib::Client client(options.host, options.port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  client.set_connection_timeout(2, 0);
  client.set_read_timeout(5, 0);
  // Process id and client index keep the ids of clients and of simultaneous runs apart, so each
  // can number its events from 1.
  const std::string installId = "load-" + std::to_string(::getpid()) + "-" + std::to_string(index);
  const auto deadline = Clock::now() + std::chrono::duration<double>(options.seconds);
  int64_t seq = 1;
  // The time limit is checked only between requests, so one already under way may end after the
  // deadline.
  for (int i = 0; i < requests && Clock::now() < deadline; ++i) {
    // Built before the clock starts, so that making the JSON does not count as latency.
    const std::string body = options.kind == Kind::Events ? EventBody(installId, seq, options.batch)
                                                          : std::string(R"({"data":{}})");
    const char* path = options.kind == Kind::Events ? "/v1/events" : "/v1/functions/getTimestamp";
    const auto start = Clock::now();
    const auto res = client.Post(path, body, "application/json");
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // No response at all and any status but 200 count as failed, and their times stay out of the
    // percentiles.
    if (res && res->status == 200) {
      latenciesMs.push_back(ms);
    } else {
      ++failed;
    }
    // Moves on after a failure too, so no sequence number is sent twice: with a batch of 100, 1,
    // 101, 201.
    seq += options.batch;
  }
}

LoadGenerator::Result LoadGenerator::Load(const Options& options) {
  // Sized before the threads start and not resized afterwards, because the threads hold references
  // to the elements.
  std::vector<std::vector<double>> latencies(static_cast<size_t>(options.clients));
  std::vector<int64_t> failures(static_cast<size_t>(options.clients), 0);
  std::vector<std::thread> threads;
  const auto start = Clock::now();
  for (int c = 0; c < options.clients; ++c) {
    // The remainder goes to the first clients, one each: 10 requests over 4 clients are 3, 3, 2
    // and 2.
    const int share = options.requests / options.clients + (c < options.requests % options.clients ? 1 : 0);
    threads.emplace_back([&, c, share] {
      Client(options, c, share, latencies[static_cast<size_t>(c)], failures[static_cast<size_t>(c)]);
    });
  }
  for (auto& thread : threads) thread.join();
  Result result;
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double> all;
  for (size_t c = 0; c < latencies.size(); ++c) {
    all.insert(all.end(), latencies[c].begin(), latencies[c].end());
    result.failed += failures[c];
  }
  std::sort(all.begin(), all.end());
  result.ok = static_cast<int64_t>(all.size());
  result.p50Ms = Percentile(all, 0.50);
  result.p99Ms = Percentile(all, 0.99);
  return result;
}

int LoadGenerator::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  static const char* kUsage =
      "Usage: quorvel-server-load --port N [--kind timestamp|events] [--requests N] [--seconds S]\n"
      "                           [--clients N] [--batch N]   (to 127.0.0.1 only)\n";
  // Looked for before parsing, so --help works anywhere, even beside arguments that Parse would
  // reject.
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    out << kUsage;
    return 0;
  }
  Options options;
  std::string error;
  if (!Parse(args, options, error)) {
    err << "quorvel-server-load: " << error << "\n" << kUsage;
    return 2;
  }
  const Result r = Load(options);
  // Only successful requests count towards the rate.
  const double rps = r.seconds > 0 ? static_cast<double>(r.ok) / r.seconds : 0;
  out << (options.kind == Kind::Events ? "events" : "getTimestamp") << ": " << r.ok << " ok, " << r.failed
      << " failed in " << r.seconds << " s = " << rps << " requests/s";
  if (options.kind == Kind::Events) out << " (" << rps * options.batch << " events/s, batch " << options.batch << ")";
  out << "; latency p50 " << r.p50Ms << " ms, p99 " << r.p99Ms << " ms; " << options.clients << " clients\n";
  return r.failed == 0 ? 0 : 1;
}

}  // namespace quorvel
