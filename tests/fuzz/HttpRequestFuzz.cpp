// Requests off the wire through the server's parser, fed in pieces as the network
// would. The first byte sets the piece size. Whatever comes, the request never holds
// more header fields or body bytes than the limits allow.
#include <boost/asio/buffer.hpp>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "RequestParser.h"
#include "RequestValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = 1 + data[0] % 64;
  const char* bytes = reinterpret_cast<const char*>(data) + 1;
  const size_t length = size - 1;
  quorvel::RequestParser parser(quorvel::RequestValidator::maxBodyBytes);
  parser.eager(true);
  std::string pending;
  size_t at = 0;
  boost::system::error_code ec;
  while (!parser.is_done() && (at < length || !pending.empty())) {
    // Beast keeps no bytes of its own: what it did not take is offered again with more.
    const size_t take = std::min(piece, length - at);
    pending.append(bytes + at, take);
    at += take;
    const size_t used = parser.put(boost::asio::buffer(pending), ec);
    pending.erase(0, used);
    if (ec == boost::beast::http::error::need_more) {
      ec = {};
      if (take == 0) break;
      continue;
    }
    if (ec) break;
  }
  const auto& request = parser.request();
  if (request.headers.size() > quorvel::RequestParser::maxHeaderCount) __builtin_trap();
  if (request.body.size() > quorvel::RequestValidator::maxBodyBytes) __builtin_trap();
  if (parser.is_done() && request.method.empty()) __builtin_trap();
  return 0;
}
