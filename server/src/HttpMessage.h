#pragma once
// A request as the service sees it and the answer it gives, free of any HTTP
// library's types: the service and its tests need no network code.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel {

struct HttpRequest {
  std::string method;  // as sent, e.g. "GET"
  std::string target;  // path and query as sent
  int version = 11;    // 10 or 11
  bool keepAlive = true;
  std::vector<std::pair<std::string, std::string>> headers;  // trailers of a chunked body included
  std::string body;
  std::string peer;  // the address of the connection's other end

  // The path without the query.
  std::string_view Path() const;
  // The first header of that name (any case), or nullptr.
  const std::string* Header(std::string_view name) const;
};

struct HttpResponse {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string contentType;
  std::string body;
  // The connection ends after this answer (e.g. an unread body is still on it).
  bool close = false;

  // The bytes on the wire; the body left out for a HEAD request.
  std::string Serialize(bool keepAlive, bool withBody) const;
  static const char* ReasonPhrase(int status);
};

}  // namespace quorvel
