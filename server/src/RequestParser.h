#pragma once
// Beast's HTTP/1 parser filling an HttpRequest, with our limits: the header (trailers
// included) in at most maxHeaderBytes and maxHeaderCount fields, the body (any
// framing, chunked too) in at most maxBodyBytes. Include it only where a request is
// read off the wire: Beast's templates are heavy to compile.
#include <boost/beast/http/basic_parser.hpp>

#include <cstddef>

#include "HttpMessage.h"

namespace quorvel {

class RequestParser : public boost::beast::http::basic_parser<true> {
 public:
  static constexpr size_t maxHeaderBytes = 16 * 1024;
  static constexpr size_t maxHeaderCount = 100;

  explicit RequestParser(size_t maxBodyBytes);

  HttpRequest& request() { return request_; }
  // The head said it waits for "100 Continue" before sending the body.
  bool expectsContinue() const { return expectContinue_; }
  // The answer for a parse error: 413, 431 or 400 with its JSON error text.
  static HttpResponse RefusalFor(const boost::system::error_code& ec);

 private:
  void on_request_impl(boost::beast::http::verb method, boost::beast::string_view methodText,
                       boost::beast::string_view target, int version, boost::system::error_code& ec) override;
  void on_response_impl(int, boost::beast::string_view, int, boost::system::error_code& ec) override;
  void on_field_impl(boost::beast::http::field name, boost::beast::string_view nameText,
                     boost::beast::string_view value, boost::system::error_code& ec) override;
  void on_header_impl(boost::system::error_code& ec) override;
  void on_body_init_impl(const boost::optional<std::uint64_t>& length, boost::system::error_code& ec) override;
  size_t on_body_impl(boost::beast::string_view body, boost::system::error_code& ec) override;
  void on_chunk_header_impl(std::uint64_t size, boost::beast::string_view extensions,
                            boost::system::error_code& ec) override;
  size_t on_chunk_body_impl(std::uint64_t remain, boost::beast::string_view body,
                            boost::system::error_code& ec) override;
  void on_finish_impl(boost::system::error_code& ec) override;

  HttpRequest request_;
  bool expectContinue_ = false;
};

}  // namespace quorvel
