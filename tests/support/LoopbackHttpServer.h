/*
 * Accepts loopback connections on one thread and gives each its own thread, which reads a single
 * request, runs the handler and closes the socket. Start binds the port and launches the acceptor;
 * Stop raises stopping_, then joins the acceptor and the connection threads. Waits for clients and
 * for request data are polls of 20 ms, so that the flag is noticed between them. Handlers of
 * different connections can run at the same time, so state they share with each other or with the
 * test needs its own synchronisation.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: one request a connection, each on a
// thread of its own, answered by the test's handler. The handler may answer normally
// or misbehave on the raw connection (trickle, never end, send too much); every
// write stops once the server is stopping or the client has gone, so Stop() is quick.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorvel::testing {

struct LoopbackRequest {
  std::string method;
  std::string target;  // as sent: "/v1/config", or a whole URL through a proxy
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  // The name must be given in lower case, as the keys are stored. A missing header and an empty
  // one both give "".
  std::string Header(const std::string& name) const {
    const auto it = headers.find(name);
    return it == headers.end() ? "" : it->second;
  }
};

class LoopbackConnection {
 public:
  // Borrows the socket and the server's flag: Serve closes the socket after the handler returns,
  // so a handler must not keep the connection.
  LoopbackConnection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}
  // False once the client has gone or the server stops.
  bool Write(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      if (stopping_) return false;
      pollfd p{fd_, POLLOUT, 0};
      // A timeout only means there is no room yet; going round again rechecks stopping_.
      if (::poll(&p, 1, 50) <= 0) continue;
      // MSG_NOSIGNAL turns a write to a departed client into an error return instead of a SIGPIPE
      // that would end the test program. A send may take only part of the bytes, hence the running
      // offset.
      const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }
  // Sleeps, cut short by the server stopping; false then.
  bool Pause(std::chrono::milliseconds d) {
    // The steady clock keeps the pause's length independent of changes to the system time.
    const auto end = std::chrono::steady_clock::now() + d;
    while (std::chrono::steady_clock::now() < end) {
      if (stopping_) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !stopping_;
  }
  // Extra headers are given without their line ends. Content-Length counts bytes: a body of "{}"
  // is announced as 2.
  bool Respond(int status, const std::string& body, const std::vector<std::string>& headers = {}) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " X\r\nConnection: close\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\n";
    for (const std::string& h : headers) head += h + "\r\n";
    return Write(head + "\r\n" + body);
  }
  // A JSON answer of 200.
  bool Json(const std::string& body) { return Respond(200, body, {"Content-Type: application/json"}); }

 private:
  int fd_;
  const std::atomic<bool>& stopping_;
};

class LoopbackHttpServer {
 public:
  using Handler = std::function<void(const LoopbackRequest&, LoopbackConnection&)>;

  explicit LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {}
  ~LoopbackHttpServer() { Stop(); }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Binds a free port the first time and the same port again after a Stop.
  bool Start() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listen_ < 0) return false;
    // Address reuse lets a restarted server bind its old port while connections from the previous
    // run still linger in the system.
    const int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // port_ is 0 before the first start, which asks the system for a free port; getsockname then
    // reads the one chosen, and later starts ask for it again.
    a.sin_port = htons(static_cast<uint16_t>(port_));
    bool bound = false;
    // A port that is still taken is retried for about a second, 50 tries 20 ms apart, before Start
    // gives up.
    for (int i = 0; i < 50 && !bound; ++i) {
      bound = ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      if (!bound) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!bound || ::listen(listen_, 64) != 0) {
      ::close(listen_);
      listen_ = -1;
      return false;
    }
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // Must be lowered before the thread starts, or AcceptLoop would see the flag of an earlier
    // Stop and leave at once.
    stopping_ = false;
    acceptor_ = std::thread([this] { AcceptLoop(); });
    return true;
  }

  // Does nothing when not started, so the destructor may follow an explicit Stop. The acceptor is
  // joined first: after that no connection thread can be added, and nobody polls the listening
  // socket when it is closed. It waits for running handlers to return, and must not be called from
  // one, since that thread would then join itself.
  void Stop() {
    if (listen_ < 0) return;
    stopping_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    ::close(listen_);
    listen_ = -1;
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      threads.swap(connections_);
    }
    for (std::thread& t : threads) t.join();
  }

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int requests() const { return requests_; }

 private:
  void AcceptLoop() {
    while (!stopping_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      // Without Nagle's delay, the small pieces of a trickling handler go out as they are written.
      const int one = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      std::lock_guard lock(mutex_);
      // Finished threads stay in the list until Stop joins them.
      connections_.emplace_back([this, fd] { Serve(fd); });
    }
  }

  // Reads until the body is whole; false when the client went or the server stops first.
  bool ReadRequest(int fd, LoopbackRequest& r) {
    std::string data;
    size_t headEnd = std::string::npos;
    size_t length = 0;
    while (!stopping_) {
      if (headEnd == std::string::npos) {
        // The search covers all the data so far, so an end of head split between two receives is
        // still found. Once it is found, the head is not parsed again.
        headEnd = data.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
          ParseHead(data.substr(0, headEnd), r);
          // Without a Content-Length, atol of "" gives 0 and the request is whole as soon as its
          // head is.
          length = static_cast<size_t>(std::atol(r.Header("content-length").c_str()));
        }
      }
      // The 4 is the blank line's "\r\n\r\n". With headEnd 50 and length 10, 64 bytes are needed;
      // anything beyond them is ignored.
      if (headEnd != std::string::npos && data.size() >= headEnd + 4 + length) {
        r.body = data.substr(headEnd + 4, length);
        return true;
      }
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      char buf[16384];
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return false;
      data.append(buf, static_cast<size_t>(n));
    }
    return false;
  }

  static void ParseHead(const std::string& head, LoopbackRequest& r) {
    size_t pos = head.find("\r\n");
    const std::string first = head.substr(0, pos);
    // The target lies between the first and the last space: "GET /v1 HTTP/1.1" has them at 3 and
    // 7, giving the three characters "/v1". With fewer than two spaces the target is empty.
    const size_t sp1 = first.find(' '), sp2 = first.rfind(' ');
    r.method = first.substr(0, sp1);
    r.target = sp2 > sp1 ? first.substr(sp1 + 1, sp2 - sp1 - 1) : "";
    // pos stands on the line end before the next header, so each line starts at pos + 2. A line
    // without a colon is skipped, and a repeated name keeps its last value.
    while (pos != std::string::npos && pos < head.size()) {
      const size_t next = head.find("\r\n", pos + 2);
      const std::string line = head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
      const size_t colon = line.find(':');
      if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        // Skips the spaces after the colon; a value of nothing but spaces becomes "".
        r.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1) == std::string::npos
                                          ? line.size()
                                          : line.find_first_not_of(' ', colon + 1));
      }
      pos = next;
    }
  }

  void Serve(int fd) {
    LoopbackRequest r;
    if (ReadRequest(fd, r)) {
      // Counted before the handler runs, so a handler sees its own request included. Connections
      // that end before a whole request arrives are not counted.
      ++requests_;
      LoopbackConnection c(fd, stopping_);
      handler_(r, c);
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
  }

  Handler handler_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::thread acceptor_;
  // Guards connections_, which the acceptor fills and Stop empties.
  std::mutex mutex_;
  std::vector<std::thread> connections_;
};

}  // namespace quorvel::testing
