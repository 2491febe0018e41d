#pragma once
// HTTP/1.1 on Boost.Asio and Beast's parser: a few network threads serve any number
// of connections, each bounded in time (a total deadline for the headers and one for
// the body, an idle keep-alive timeout, one for writing the answer) and in size.
// Requests on a connection are answered in order, pipelined ones too. Asio stays in
// HttpServer.cpp: its templates are compiled once.
#include <chrono>
#include <memory>
#include <string>

namespace quorvel {

class HttpService;

class HttpServer {
 public:
  struct Limits {
    int threads = 4;
    std::chrono::milliseconds headerTimeout{10000};
    std::chrono::milliseconds bodyTimeout{20000};
    std::chrono::milliseconds idleTimeout{5000};
    std::chrono::milliseconds writeTimeout{20000};
  };

  HttpServer(HttpService& service, const Limits& limits);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Returns the port bound (the chosen one for port 0), or -1 with error.
  int Bind(const std::string& host, int port, std::string& error);
  // Serves until Stop(): then no new connection is taken, idle ones are closed, and
  // the requests in flight are answered before it returns.
  bool Run();
  // Safe from any thread, also before Run.
  void Stop();

  // Defined in HttpServer.cpp, where the connections use it too.
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace quorvel
