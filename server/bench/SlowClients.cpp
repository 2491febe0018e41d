// Holds N connections to a loopback server, each sending one byte of a header that
// never ends every second, for a fixed time; a connection the server closes is opened
// again. For the health check's latency while they are open (server/bench/http_bench.sh).
//   quorvel-server-slowclients PORT CONNECTIONS SECONDS
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

int Connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  return fd;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PORT CONNECTIONS SECONDS\n", argv[0]);
    return 2;
  }
  const int port = std::atoi(argv[1]);
  const int count = std::atoi(argv[2]);
  const int seconds = std::atoi(argv[3]);
  if (port <= 0 || port > 65535 || count <= 0 || count > 60000 || seconds <= 0 || seconds > 3600) return 2;
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &limit);

  const std::string opening = "GET /v1/health HTTP/1.1\r\nHost: x\r\nX-Slow: ";
  std::vector<int> fds(static_cast<size_t>(count), -1);
  std::vector<bool> opened(fds.size(), false);
  long reconnects = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (int tick = 0; std::chrono::steady_clock::now() < end; ++tick) {
    const auto next = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (size_t i = 0; i < fds.size(); ++i) {
      if (fds[i] < 0) {
        fds[i] = Connect(port);
        opened[i] = false;
        continue;
      }
      // An answer (408 once the header's deadline passed) or the end: open it again.
      char answer[512];
      const ssize_t got = ::recv(fds[i], answer, sizeof answer, MSG_DONTWAIT);
      if (got >= 0 && opened[i]) {
        ::close(fds[i]);
        fds[i] = -1;
        ++reconnects;
        continue;
      }
      const std::string bytes = opened[i] ? std::string("a") : opening;
      if (::send(fds[i], bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
        opened[i] = true;
        continue;
      }
      if ((errno == EAGAIN || errno == ENOTCONN) && !opened[i]) continue;  // still connecting
      ::close(fds[i]);
      fds[i] = -1;
      ++reconnects;
    }
    if (tick == 0) std::fprintf(stderr, "slow clients: %d connections open\n", count);
    std::this_thread::sleep_until(next);
  }
  for (int fd : fds) {
    if (fd >= 0) ::close(fd);
  }
  std::fprintf(stderr, "slow clients: %ld connections ended by the server (answered or closed) and opened again\n",
               reconnects);
  return 0;
}
