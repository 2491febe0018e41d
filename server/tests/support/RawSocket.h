#pragma once
// A plain TCP connection to the server on loopback, for requests httplib's client
// would not send: half bodies, broken request lines.
#include <chrono>
#include <string>

namespace quorvel::test {

// A port on 127.0.0.1 that was free a moment ago.
int FreeLoopbackPort();

class RawSocket {
 public:
  explicit RawSocket(int port);
  ~RawSocket();
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;

  bool connected() const { return fd_ >= 0; }
  bool Send(const std::string& bytes);
  // Everything the server sends until it closes or the time is up.
  std::string ReadAll(std::chrono::milliseconds limit);
  // One HTTP response: up to the end of its Content-Length body, a close or the time limit.
  std::string ReadResponse(std::chrono::milliseconds limit);
  void Close();
  // The server closed its end (a read saw the end of the stream).
  bool peerClosed() const { return peerClosed_; }

 private:
  std::string Read(std::chrono::milliseconds limit, bool oneResponse);
  int fd_ = -1;
  bool peerClosed_ = false;
};

}  // namespace quorvel::test
