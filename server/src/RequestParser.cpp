/*
 * Collects one HTTP request while Beast's parser reads it. The parser calls the hooks in wire
 * order (request line, fields, end of header, body pieces, finish), and they copy what they need
 * into request_, because the string views point into a buffer the parser does not own. A hook that
 * sets ec stops the parse, and RefusalFor turns the resulting error into a JSON answer.
 */
#include "RequestParser.h"

#include <boost/beast/http/error.hpp>
#include <nlohmann/json.hpp>
#include <strings.h>

namespace quorvel {

namespace http = boost::beast::http;

RequestParser::RequestParser(size_t maxBodyBytes) {
  header_limit(static_cast<std::uint32_t>(maxHeaderBytes));
  body_limit(maxBodyBytes);
}

HttpResponse RequestParser::RefusalFor(const boost::system::error_code& ec) {
  HttpResponse res;
  // After a parse error the start of the next request is unknown, so the connection cannot be
  // reused.
  res.close = true;
  res.contentType = "application/json";
  const char* error = "bad request";
  res.status = 400;
  if (ec == http::error::body_limit) {
    res.status = 413;
    error = "request body too large";
  } else if (ec == http::error::header_limit) {
    res.status = 431;
    error = "request header too large";
  } else if (ec == http::error::bad_content_length) {
    error = "bad Content-Length";
  }
  res.body = nlohmann::json{{"error", error}}.dump();
  return res;
}

void RequestParser::on_request_impl(http::verb, boost::beast::string_view methodText, boost::beast::string_view target,
                                    int version, boost::system::error_code&) {
  request_.method.assign(methodText.data(), methodText.size());
  request_.target.assign(target.data(), target.size());
  request_.version = version;
}

void RequestParser::on_response_impl(int, boost::beast::string_view, int, boost::system::error_code& ec) {
  ec = http::error::bad_method;
}

void RequestParser::on_field_impl(http::field name, boost::beast::string_view nameText,
                                  boost::beast::string_view value, boost::system::error_code& ec) {
  // Bytes alone would let 16 KiB hold thousands of tiny fields.
  if (request_.headers.size() >= maxHeaderCount) {
    // The same code as for too many bytes, so the 101st field is also answered with 431.
    ec = http::error::header_limit;
    return;
  }
  // The length is compared first because a string view has no terminating NUL for strncasecmp to
  // stop at.
  if (name == http::field::expect && value.size() == 12 && ::strncasecmp(value.data(), "100-continue", 12) == 0) {
    expectContinue_ = true;
  }
  request_.headers.emplace_back(std::string(nameText.data(), nameText.size()), std::string(value.data(), value.size()));
}

void RequestParser::on_header_impl(boost::system::error_code&) { request_.keepAlive = keep_alive(); }

void RequestParser::on_body_init_impl(const boost::optional<std::uint64_t>& length, boost::system::error_code&) {
  // A chunked body declares no length; its string grows as the chunks arrive.
  if (length) request_.body.reserve(static_cast<size_t>(*length));
}

size_t RequestParser::on_body_impl(boost::beast::string_view body, boost::system::error_code&) {
  request_.body.append(body.data(), body.size());
  // Reports the whole piece as consumed; a smaller number would tell the parser that bytes were
  // left over.
  return body.size();
}

void RequestParser::on_chunk_header_impl(std::uint64_t, boost::beast::string_view, boost::system::error_code&) {}

size_t RequestParser::on_chunk_body_impl(std::uint64_t, boost::beast::string_view body, boost::system::error_code&) {
  request_.body.append(body.data(), body.size());
  return body.size();
}

void RequestParser::on_finish_impl(boost::system::error_code&) { request_.keepAlive = keep_alive(); }

}  // namespace quorvel
