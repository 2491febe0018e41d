#include "HttpServer.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "HttpService.h"
#include "RequestParser.h"
#include "RequestValidator.h"
#include "ServerLog.h"

namespace quorvel {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

// What is still coming after an answer that ends the connection is read and dropped
// for a while: closing with unread bytes would reset the connection, and the client
// could lose the answer.
constexpr std::chrono::milliseconds lingerTime{2000};
constexpr size_t maxLingerBytes = 8 * 1024 * 1024;
constexpr size_t maxBufferBytes = RequestValidator::maxBodyBytes + RequestParser::maxHeaderBytes + 64 * 1024;
const std::string continueLine = "HTTP/1.1 100 Continue\r\n\r\n";

}  // namespace

class Session;

struct HttpServer::Impl {
  Impl(HttpService& s, const Limits& l) : service(s), limits(l), acceptor(io), acceptRetry(io) {}

  void Accept();
  void OnAccepted(const error_code& ec, tcp::socket socket);
  void StopOnIoThread();
  void Forget(Session* session);

  HttpService& service;
  Limits limits;
  asio::io_context io;
  tcp::acceptor acceptor;
  asio::steady_timer acceptRetry;
  std::atomic<bool> stopRequested{false};
  bool acceptFailureLogged = false;
  std::mutex mutex;
  bool stopping = false;
  std::unordered_map<Session*, std::weak_ptr<Session>> sessions;
};

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(HttpServer::Impl& server, tcp::socket socket)
      : server_(server), socket_(std::move(socket)), timer_(socket_.get_executor()), buffer_(maxBufferBytes) {}
  ~Session() { server_.Forget(this); }

  void Start() {
    error_code ec;
    const auto endpoint = socket_.remote_endpoint(ec);
    if (!ec) {
      const auto address = endpoint.address();
      peer_ = address.is_v6() && address.to_v6().is_v4_mapped()
                  ? asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string()
                  : address.to_string();
    }
    socket_.set_option(tcp::no_delay(true), ec);
    WaitForRequest();
  }

  tcp::socket::executor_type executor() { return socket_.get_executor(); }

  void Drain() {
    draining_ = true;
    if (phase_ == Phase::Idle) Close();
  }

 private:
  enum class Phase { Idle, Head, Body, Busy, Writing, Linger, Closed };

  void Arm(std::chrono::milliseconds timeout) {
    timer_.expires_after(timeout);
    timer_.async_wait([self = shared_from_this()](const error_code& ec) { self->OnTimer(ec); });
  }

  void OnTimer(const error_code& ec) {
    // A wait cancelled, or one that had already fired when the timer was set again.
    if (ec || phase_ == Phase::Closed || timer_.expiry() > asio::steady_timer::clock_type::now()) return;
    if (phase_ == Phase::Head || phase_ == Phase::Body) {
      timedOut_ = true;
      error_code ignored;
      socket_.cancel(ignored);
      return;
    }
    Close();
  }

  // Between requests: the idle timeout, until the first byte of the next one.
  void WaitForRequest() {
    parser_.emplace(RequestValidator::maxBodyBytes);
    if (draining_) {
      Close();
      return;
    }
    if (buffer_.size() > 0) {
      ReadHead();
      return;
    }
    phase_ = Phase::Idle;
    Arm(server_.limits.idleTimeout);
    socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](const error_code& ec) {
      if (ec || self->phase_ != Phase::Idle) {
        self->Close();
        return;
      }
      self->ReadHead();
    });
  }

  // One deadline for the whole header, however slowly it comes.
  void ReadHead() {
    phase_ = Phase::Head;
    Arm(server_.limits.headerTimeout);
    http::async_read_header(socket_, buffer_, *parser_,
                            [self = shared_from_this()](const error_code& ec, size_t) { self->OnHead(ec); });
  }

  void OnHead(const error_code& ec) {
    if (ec) {
      Failed(ec);
      return;
    }
    HttpRequest& head = parser_->request();
    head.peer = peer_;
    if (auto refusal = server_.service.CheckHead(head)) {
      Answer(std::move(*refusal));
      return;
    }
    if (parser_->is_done()) {
      Handle();
      return;
    }
    phase_ = Phase::Body;
    Arm(server_.limits.bodyTimeout);
    if (parser_->expectsContinue()) {
      asio::async_write(socket_, asio::buffer(continueLine),
                        [self = shared_from_this()](const error_code& ec, size_t) {
                          if (ec) {
                            self->Close();
                            return;
                          }
                          self->ReadBody();
                        });
      return;
    }
    ReadBody();
  }

  void ReadBody() {
    http::async_read(socket_, buffer_, *parser_, [self = shared_from_this()](const error_code& ec, size_t) {
      if (ec) {
        self->Failed(ec);
        return;
      }
      self->Handle();
    });
  }

  void Failed(const error_code& ec) {
    if (timedOut_) {
      HttpResponse res = HttpService::Error(408, "request timeout");
      res.close = true;
      Answer(std::move(res));
      return;
    }
    // The client went away, or closed between requests.
    if (ec == http::error::end_of_stream || ec == http::error::partial_message || ec == asio::error::eof ||
        ec == asio::error::connection_reset || ec == asio::error::operation_aborted || ec == asio::error::broken_pipe) {
      Close();
      return;
    }
    Answer(RequestParser::RefusalFor(ec));
  }

  void Handle() {
    phase_ = Phase::Busy;
    timer_.cancel();
    HttpRequest& request = parser_->request();
    headOnly_ = request.method == "HEAD";
    keepAlive_ = request.keepAlive;
    const auto caller = std::this_thread::get_id();
    auto self = shared_from_this();
    server_.service.Handle(std::move(request), [self, caller, work = asio::make_work_guard(socket_.get_executor())](
                                                   HttpResponse res) {
      // Answered at once: sent when Handle returns. From a storage thread: back to the connection's strand.
      if (std::this_thread::get_id() == caller) {
        self->inlineAnswer_ = std::move(res);
        return;
      }
      asio::post(self->socket_.get_executor(), [self, res = std::move(res)]() mutable { self->Answer(std::move(res)); });
    });
    if (inlineAnswer_) {
      HttpResponse res = std::move(*inlineAnswer_);
      inlineAnswer_.reset();
      Answer(std::move(res));
    }
  }

  void Answer(HttpResponse res) {
    if (phase_ == Phase::Closed) return;
    if (phase_ == Phase::Head || phase_ == Phase::Body) {
      // Refused before Handle: the head says whether it is a HEAD.
      headOnly_ = parser_->request().method == "HEAD";
      keepAlive_ = parser_->request().keepAlive;
    }
    const bool keep = keepAlive_ && !res.close && !draining_;
    phase_ = Phase::Writing;
    out_ = res.Serialize(keep, !headOnly_);
    Arm(server_.limits.writeTimeout);
    asio::async_write(socket_, asio::buffer(out_), [self = shared_from_this(), keep](const error_code& ec, size_t) {
      self->out_.clear();
      if (ec) {
        self->Close();
      } else if (keep) {
        self->timedOut_ = false;
        self->WaitForRequest();
      } else {
        self->Linger();
      }
    });
  }

  void Linger() {
    phase_ = Phase::Linger;
    error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    Arm(lingerTime);
    discard_ = std::make_unique<char[]>(discardBytes);
    DiscardSome();
  }

  void DiscardSome() {
    socket_.async_read_some(asio::buffer(discard_.get(), discardBytes),
                            [self = shared_from_this()](const error_code& ec, size_t n) {
                              self->lingered_ += n;
                              if (ec || self->lingered_ > maxLingerBytes) {
                                self->Close();
                                return;
                              }
                              self->DiscardSome();
                            });
  }

  void Close() {
    if (phase_ == Phase::Closed) return;
    phase_ = Phase::Closed;
    error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    timer_.cancel();
  }

  static constexpr size_t discardBytes = 16 * 1024;

  HttpServer::Impl& server_;
  tcp::socket socket_;
  asio::steady_timer timer_;
  boost::beast::flat_buffer buffer_;
  std::optional<RequestParser> parser_;
  std::optional<HttpResponse> inlineAnswer_;
  std::string peer_;
  std::string out_;
  std::unique_ptr<char[]> discard_;
  size_t lingered_ = 0;
  Phase phase_ = Phase::Idle;
  bool draining_ = false;
  bool timedOut_ = false;
  bool headOnly_ = false;
  bool keepAlive_ = true;
};

void HttpServer::Impl::Accept() {
  acceptor.async_accept(asio::make_strand(io),
                        [this](const error_code& ec, tcp::socket socket) { OnAccepted(ec, std::move(socket)); });
}

void HttpServer::Impl::OnAccepted(const error_code& ec, tcp::socket socket) {
  if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
  if (ec) {
    // Out of descriptors, most likely: the connections we have end in time; try again shortly.
    if (!acceptFailureLogged) LogLine("[HttpServer][Accept] Cannot accept: " + ec.message());
    acceptFailureLogged = true;
    acceptRetry.expires_after(std::chrono::milliseconds(50));
    acceptRetry.async_wait([this](const error_code& wait) {
      if (!wait && acceptor.is_open()) Accept();
    });
    return;
  }
  acceptFailureLogged = false;
  auto session = std::make_shared<Session>(*this, std::move(socket));
  {
    std::lock_guard lock(mutex);
    if (stopping) return;
    sessions.emplace(session.get(), session);
  }
  asio::post(session->executor(), [session] { session->Start(); });
  Accept();
}

void HttpServer::Impl::Forget(Session* session) {
  std::lock_guard lock(mutex);
  sessions.erase(session);
}

void HttpServer::Impl::StopOnIoThread() {
  error_code ignored;
  acceptor.close(ignored);
  acceptRetry.cancel();
  std::vector<std::shared_ptr<Session>> open;
  {
    std::lock_guard lock(mutex);
    stopping = true;
    for (auto& [raw, weak] : sessions) {
      if (auto session = weak.lock()) open.push_back(std::move(session));
    }
  }
  LogLine("[HttpServer][Stop] Draining " + std::to_string(open.size()) + " connections");
  for (auto& session : open) asio::post(session->executor(), [session] { session->Drain(); });
}

HttpServer::HttpServer(HttpService& service, const Limits& limits) : impl_(std::make_unique<Impl>(service, limits)) {}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& host, int port, std::string& error) {
  error_code ec;
  const auto address = asio::ip::make_address(host, ec);
  const auto fail = [&](const char* why) {
    error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + why;
    error_code ignored;
    impl_->acceptor.close(ignored);
    return -1;
  };
  if (ec) return fail("not an address to listen on");
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
  tcp::acceptor& acceptor = impl_->acceptor;
  acceptor.open(endpoint.protocol(), ec);
  // SO_REUSEADDR alone: a quick restart, but no second process on the same port.
  if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    const int cause = ec.value();
    return fail(cause == EADDRINUSE      ? "the address is already in use"
                : cause == EADDRNOTAVAIL ? "the address is not on this machine"
                : cause == EACCES        ? "permission denied"
                                         : "not an address to listen on");
  }
  return acceptor.local_endpoint().port();
}

bool HttpServer::Run() {
  if (!impl_->acceptor.is_open()) return false;
  impl_->Accept();
  std::vector<std::thread> threads;
  for (int i = 1; i < impl_->limits.threads; ++i) threads.emplace_back([this] { impl_->io.run(); });
  impl_->io.run();
  for (auto& thread : threads) thread.join();
  return true;
}

void HttpServer::Stop() {
  if (impl_->stopRequested.exchange(true)) return;
  asio::post(impl_->io, [impl = impl_.get()] { impl->StopOnIoThread(); });
}

}  // namespace quorvel
