/*
 * Accepts connections on the first worker's thread, deals them out in turn and runs each as a
 * chain of callbacks on its own worker's thread. A Session reads a head, has the service check it,
 * reads the body, hands the request over and writes the answer, then waits for the next request or
 * lingers and closes. Its phase and deadline say what it waits for, and the worker's sweep ends
 * what is late. Pending callbacks own the Session; the worker's map just watches it. Bind must
 * succeed before Run can serve.
 */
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
// The most a connection may buffer: a full body and a full header, with 64 KiB to spare for what
// was read beyond them.
constexpr size_t maxBufferBytes = RequestValidator::maxBodyBytes + RequestParser::maxHeaderBytes + 64 * 1024;
const std::string continueLine = "HTTP/1.1 100 Continue\r\n\r\n";
// A deadline can be overrun by about this much, since it is noticed at the next sweep.
constexpr std::chrono::milliseconds sweepInterval{200};

}  // namespace

class Session;

// One io_context a thread, run by that thread alone: no locks between the network
// threads, and a connection stays on its thread. Deadlines are checked by a sweep of
// the thread's connections a few times a second instead of a timer per connection:
// re-arming a timer on every request costs a system call each time.
struct Worker {
  // The hint 1 tells Asio that one thread runs this io_context. The work guard keeps run() from
  // returning while there are no connections; StopOnIoThread lets go of it. io is declared first
  // because the timer and the guard use it and must be destroyed before it.
  Worker() : io(1), sweep(io), work(asio::make_work_guard(io)) {}

  asio::io_context io;
  asio::steady_timer sweep;
  asio::executor_work_guard<asio::io_context::executor_type> work;
  // Weak, so that the map does not keep a connection alive: a Session lives as long as a callback
  // or a caller holds it.
  std::unordered_map<Session*, std::weak_ptr<Session>> sessions;  // touched on this thread only
};

struct HttpServer::Impl {
  Impl(HttpService& s, const Limits& l) : service(s), limits(l) {
    // At least one worker even for a limit of 0 or less, as AcceptIo takes the front one.
    for (int i = 0; i < std::max(1, limits.threads); ++i) workers.push_back(std::make_unique<Worker>());
  }

  asio::io_context& AcceptIo() { return workers.front()->io; }
  void Accept();
  void OnAccepted(const error_code& ec, tcp::socket socket, Worker& worker);
  void Sweep(Worker& worker);
  void StopOnIoThread();

  HttpService& service;
  Limits limits;
  std::vector<std::unique_ptr<Worker>> workers;
  std::optional<tcp::acceptor> acceptor;
  std::optional<asio::steady_timer> acceptRetry;
  size_t nextWorker = 0;
  // stopRequested makes a second Stop do nothing. stopping is set on the accepting thread and read
  // on the others, hence atomic.
  std::atomic<bool> stopRequested{false};
  std::atomic<bool> stopping{false};
  bool acceptFailureLogged = false;
};

// One connection, touched on its worker's thread only, so its fields need no lock. Each
// asynchronous step captures shared_from_this(), which keeps the object alive until the callback
// has run; a new step must do the same.
class Session : public std::enable_shared_from_this<Session> {
 public:
  using Clock = std::chrono::steady_clock;

  Session(HttpServer::Impl& server, Worker& worker, tcp::socket socket)
      : server_(server), worker_(worker), socket_(std::move(socket)), buffer_(maxBufferBytes) {}

  void Start() {
    // weak_from_this needs an owning shared_ptr, so this cannot be done in the constructor.
    worker_.sessions.emplace(this, weak_from_this());
    error_code ec;
    const auto endpoint = socket_.remote_endpoint(ec);
    if (!ec) {
      const auto address = endpoint.address();
      // An IPv4 client on an IPv6 socket shows up as a mapped address; it is turned back so that
      // the same client has the same text on either kind of socket.
      peer_ = address.is_v6() && address.to_v6().is_v4_mapped()
                  ? asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string()
                  : address.to_string();
    }
    socket_.set_option(tcp::no_delay(true), ec);
    // Stopping may have begun after the accept and before this ran, when the drain of this worker
    // had already gone by. Without this test the connection would be missed and could hold up the
    // end of Run.
    if (server_.stopping) {
      Close();
      return;
    }
    WaitForRequest();
  }

  void Drain() {
    // A connection that is not idle goes on with its request; the flag makes Answer drop
    // keep-alive and WaitForRequest close.
    draining_ = true;
    if (phase_ == Phase::Idle) Close();
  }

  // From the sweep: a phase past its deadline ends.
  void CheckDeadline(Clock::time_point now) {
    // Busy has no deadline of its own, and deadline_ still holds the one of the head or body
    // phase, so it must be left out here.
    if (phase_ == Phase::Busy || phase_ == Phase::Closed || now < deadline_) return;
    if (phase_ == Phase::Head || phase_ == Phase::Body) {
      // The read in progress ends with operation_aborted; Failed answers 408.
      timedOut_ = true;
      error_code ignored;
      socket_.cancel(ignored);
      // Keeps the next sweep from cancelling again before the aborted read has reported; Answer
      // sets a new deadline for the 408.
      deadline_ = Clock::time_point::max();
      return;
    }
    // Idle, Writing and Linger end without an answer: there is no request to refuse, or an answer
    // is already under way or sent.
    Close();
  }

 private:
  enum class Phase { Idle, Head, Body, Busy, Writing, Linger, Closed };

  void Enter(Phase phase, std::chrono::milliseconds timeout) {
    phase_ = phase;
    deadline_ = Clock::now() + timeout;
  }

  // Between requests: the idle timeout, until the first bytes of the next one.
  void WaitForRequest() {
    // A parser serves a single message, so each request gets a new one. buffer_ stays, since it
    // may already hold the start of the next request.
    parser_.emplace(RequestValidator::maxBodyBytes);
    // A body that came with the header is parsed with it: no second read for a small POST.
    parser_->eager(true);
    timedOut_ = false;
    if (draining_) {
      Close();
      return;
    }
    // A pipelined request has bytes here already; waiting for the socket could wait for a client
    // that has sent all it will.
    if (buffer_.size() > 0) {
      ReadHead();
      return;
    }
    Enter(Phase::Idle, server_.limits.idleTimeout);
    // A plain read rather than a header read: the idle timeout covers the silence, and the header
    // timeout starts at the first bytes. A phase other than Idle here means that the sweep or
    // Drain closed the connection while this callback was queued.
    socket_.async_read_some(buffer_.prepare(firstReadBytes), [self = shared_from_this()](const error_code& ec, size_t n) {
      if (ec || self->phase_ != Phase::Idle) {
        self->Close();
        return;
      }
      self->buffer_.commit(n);
      self->ReadHead();
    });
  }

  // One deadline for the whole header, however slowly it comes.
  void ReadHead() {
    Enter(Phase::Head, server_.limits.headerTimeout);
    http::async_read_header(socket_, buffer_, *parser_,
                            [self = shared_from_this()](const error_code& ec, size_t) { self->OnHead(ec); });
  }

  void OnHead(const error_code& ec) {
    if (ec) {
      Failed(ec);
      return;
    }
    HttpRequest& head = parser_->request();
    // Must be set before CheckHead, which works out the client from it.
    head.peer = peer_;
    if (auto refusal = server_.service.CheckHead(head)) {
      Answer(std::move(*refusal));
      return;
    }
    // The eager parser may have the whole message by now, and a request without a body is complete
    // with its head.
    if (parser_->is_done()) {
      Handle();
      return;
    }
    Enter(Phase::Body, server_.limits.bodyTimeout);
    if (parser_->expectsContinue()) {
      // The client may hold its body back until this line arrives, so reading starts after it is
      // written. A timeout during this write closes the connection without a 408, as the callback
      // does not go through Failed.
      asio::async_write(socket_, asio::buffer(continueLine), [self = shared_from_this()](const error_code& ec, size_t) {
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
    if (phase_ == Phase::Closed) return;
    // Tested before the codes below: the sweep's cancel also arrives as operation_aborted and
    // would pass for a client that left.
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
    // What remains is a message the parser would not take, for which the client gets an answer.
    Answer(RequestParser::RefusalFor(ec));
  }

  void Handle() {
    phase_ = Phase::Busy;
    HttpRequest& request = parser_->request();
    // Both are noted now because the request is moved away below, and Answer needs them
    // afterwards.
    headOnly_ = request.method == "HEAD";
    keepAlive_ = request.keepAlive;
    const auto caller = std::this_thread::get_id();
    auto self = shared_from_this();
    // The work guard in the callback keeps this worker's run() going while a storage thread has
    // the request, even after stopping has released the worker's own guard. Without it the answer
    // could be posted to a loop that has ended.
    server_.service.Handle(std::move(request), [self, caller, work = asio::make_work_guard(worker_.io)](
                                                   HttpResponse res) {
      // Answered at once: sent when Handle returns. From a storage thread: back to the connection's thread.
      if (std::this_thread::get_id() == caller) {
        // Kept until Handle has returned, so that the session does not move on while the service
        // is still using the request.
        self->inlineAnswer_ = std::move(res);
        return;
      }
      asio::post(self->worker_.io, [self, res = std::move(res)]() mutable { self->Answer(std::move(res)); });
    });
    if (inlineAnswer_) {
      HttpResponse res = std::move(*inlineAnswer_);
      inlineAnswer_.reset();
      Answer(std::move(res));
    }
  }

  void Answer(HttpResponse res) {
    if (phase_ == Phase::Closed) return;
    // In the Busy phase the parser's request has been moved from, so its fields may be read here
    // only in the other phases.
    if (phase_ != Phase::Busy) {
      // Refused before Handle: the head says whether it is a HEAD.
      headOnly_ = parser_->request().method == "HEAD";
      keepAlive_ = parser_->request().keepAlive;
    }
    const bool keep = keepAlive_ && !res.close && !draining_;
    Enter(Phase::Writing, server_.limits.writeTimeout);
    // A member, because async_write does not copy: the bytes must stay in place until the
    // callback, long after res is gone.
    out_ = res.Serialize(keep, !headOnly_);
    asio::async_write(socket_, asio::buffer(out_), [self = shared_from_this(), keep](const error_code& ec, size_t) {
      self->out_.clear();
      if (ec) {
        self->Close();
      } else if (keep) {
        self->WaitForRequest();
      } else {
        self->Linger();
      }
    });
  }

  // Shuts the sending side, so that the client sees the end of the answer, then drops what still
  // comes in. It ends when the client closes, after 2 seconds in all or past 8 MiB, whichever is
  // first; the deadline is not renewed for each read.
  void Linger() {
    Enter(Phase::Linger, lingerTime);
    error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    // Allocated here and not with the Session, so that a connection that is just served does not
    // carry these 16 KiB.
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

  // Can be called again without effect. Closing the socket makes pending operations report an
  // error, and their callbacks then let go of the Session. The erase does not destroy it, as the
  // caller holds a shared_ptr; it does change worker_.sessions, so nobody may call this while
  // iterating that map.
  void Close() {
    if (phase_ == Phase::Closed) return;
    phase_ = Phase::Closed;
    error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    worker_.sessions.erase(this);
  }

  static constexpr size_t discardBytes = 16 * 1024;
  static constexpr size_t firstReadBytes = 1024;

  HttpServer::Impl& server_;
  Worker& worker_;
  tcp::socket socket_;
  boost::beast::flat_buffer buffer_;
  std::optional<RequestParser> parser_;
  std::optional<HttpResponse> inlineAnswer_;
  std::string peer_;
  std::string out_;
  std::unique_ptr<char[]> discard_;
  size_t lingered_ = 0;
  Clock::time_point deadline_ = Clock::time_point::max();
  Phase phase_ = Phase::Idle;
  bool draining_ = false;
  bool timedOut_ = false;
  bool headOnly_ = false;
  bool keepAlive_ = true;
};

void HttpServer::Impl::Accept() {
  // Takes turns: with 4 workers the fifth accept goes to the first one again. nextWorker needs no
  // lock, as accepts are started before the threads or on the accepting thread.
  Worker& worker = *workers[nextWorker++ % workers.size()];
  // The new socket belongs to the chosen worker's io_context, but this callback runs on the
  // acceptor's, which is why OnAccepted posts the session over.
  acceptor->async_accept(worker.io, [this, &worker](const error_code& ec, tcp::socket socket) {
    OnAccepted(ec, std::move(socket), worker);
  });
}

void HttpServer::Impl::OnAccepted(const error_code& ec, tcp::socket socket, Worker& worker) {
  // Stopping has closed the acceptor; not calling Accept again ends the chain.
  if (ec == asio::error::operation_aborted || !acceptor->is_open()) return;
  if (ec) {
    // Out of descriptors, most likely: the connections we have end in time; try again shortly.
    if (!acceptFailureLogged) LogLine("[HttpServer][Accept] Cannot accept: " + ec.message());
    // One log line for a run of failures, not one every 50 ms; the next success sets it back.
    acceptFailureLogged = true;
    acceptRetry->expires_after(std::chrono::milliseconds(50));
    acceptRetry->async_wait([this](const error_code& wait) {
      if (!wait && acceptor->is_open()) Accept();
    });
    return;
  }
  acceptFailureLogged = false;
  auto session = std::make_shared<Session>(*this, worker, std::move(socket));
  // Start writes to the worker's session map, which has no lock, so it must run on that worker's
  // thread.
  asio::post(worker.io, [session] { session->Start(); });
  Accept();
}

void HttpServer::Impl::Sweep(Worker& worker) {
  const auto now = Session::Clock::now();
  // Strong references are gathered first: CheckDeadline can close a session, which erases it from
  // the map and would break the loop over it.
  std::vector<std::shared_ptr<Session>> open;
  open.reserve(worker.sessions.size());
  for (auto it = worker.sessions.begin(); it != worker.sessions.end();) {
    if (auto session = it->second.lock()) {
      open.push_back(std::move(session));
      ++it;
    } else {
      it = worker.sessions.erase(it);
    }
  }
  for (auto& session : open) session->CheckDeadline(now);
  // Once stopping, the sweep runs until the last connection has ended, then the thread's run() returns.
  if (stopping && worker.sessions.empty()) return;
  worker.sweep.expires_after(sweepInterval);
  worker.sweep.async_wait([this, &worker](const error_code& ec) {
    if (!ec) Sweep(worker);
  });
}

void HttpServer::Impl::StopOnIoThread() {
  // Set before the drains are posted: a session that starts later sees the flag, and one that
  // started earlier is in the map and gets drained.
  stopping = true;
  error_code ignored;
  acceptor->close(ignored);
  acceptRetry->cancel();
  LogLine("[HttpServer][Stop] Finishing the requests in flight");
  // Each thread closes its idle connections; the others end after their answer.
  for (auto& worker : workers) {
    // Posted because each map belongs to its worker's thread. The sessions are copied out first,
    // since Drain may erase from the map.
    asio::post(worker->io, [w = worker.get()] {
      std::vector<std::shared_ptr<Session>> open;
      for (auto& [raw, weak] : w->sessions) {
        if (auto session = weak.lock()) open.push_back(std::move(session));
      }
      for (auto& session : open) session->Drain();
      // From here run() returns once the sweep, the connections and any answers still due are
      // finished.
      w->work.reset();
    });
  }
}

HttpServer::HttpServer(HttpService& service, const Limits& limits) : impl_(std::make_unique<Impl>(service, limits)) {}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& host, int port, std::string& error) {
  error_code ec;
  const auto address = asio::ip::make_address(host, ec);
  // Dropping the acceptor makes a later Run return false instead of serving on a half-opened
  // socket.
  const auto fail = [&](const char* why) {
    error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + why;
    impl_->acceptor.reset();
    return -1;
  };
  if (ec) return fail("not an address to listen on");
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
  tcp::acceptor& acceptor = impl_->acceptor.emplace(impl_->AcceptIo());
  impl_->acceptRetry.emplace(impl_->AcceptIo());
  // Each step runs only if those before it succeeded, so ec keeps the first failure for the
  // message below.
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

// The calling thread serves as the first worker, so 4 workers start 3 more threads. The first
// accept and the sweeps are queued before any loop runs. Returns after every worker has finished.
bool HttpServer::Run() {
  if (!impl_->acceptor || !impl_->acceptor->is_open()) return false;
  impl_->Accept();
  for (auto& worker : impl_->workers) {
    asio::post(worker->io, [impl = impl_.get(), w = worker.get()] { impl->Sweep(*w); });
  }
  std::vector<std::thread> threads;
  for (size_t i = 1; i < impl_->workers.size(); ++i) {
    threads.emplace_back([w = impl_->workers[i].get()] { w->io.run(); });
  }
  impl_->AcceptIo().run();
  for (auto& thread : threads) thread.join();
  return true;
}

void HttpServer::Stop() {
  if (impl_->stopRequested.exchange(true)) return;
  // Only posts, so it does not wait for the end. Before Run the posted call stays queued and is
  // carried out when the loop starts.
  asio::post(impl_->AcceptIo(), [impl = impl_.get()] { impl->StopOnIoThread(); });
}

}  // namespace quorvel
