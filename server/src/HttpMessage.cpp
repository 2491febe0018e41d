/*
 * Gives lookups on a parsed request and turns an answer into the bytes sent for it. It does no
 * input or output of its own.
 */
#include "HttpMessage.h"

#include <strings.h>

namespace quorvel {

std::string_view HttpRequest::Path() const {
  std::string_view path = target;
  // Without a '?' find gives npos and substr keeps the whole target. The view points into target,
  // so it must not outlive the request or a change to it.
  return path.substr(0, path.find('?'));
}

const std::string* HttpRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    // The sizes are compared first, so that "Content" does not match "Content-Length"; the length
    // given to strncasecmp matters because a string_view need not end in a null.
    if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), name.size()) == 0) return &value;
  }
  return nullptr;
}

const char* HttpResponse::ReasonPhrase(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return status >= 500 ? "Server Error" : "Error";
  }
}

std::string HttpResponse::Serialize(bool keepAlive, bool withBody) const {
  std::string out;
  out.reserve(160 + body.size());
  out += "HTTP/1.1 ";
  out += std::to_string(status);
  out += ' ';
  out += ReasonPhrase(status);
  out += "\r\n";
  for (const auto& [key, value] : headers) {
    out += key;
    out += ": ";
    out += value;
    out += "\r\n";
  }
  // A 304 carries no body and says nothing of its length.
  if (status != 304) {
    if (!contentType.empty()) {
      out += "Content-Type: ";
      out += contentType;
      out += "\r\n";
    }
    out += "Content-Length: ";
    // The length is that of the full body even when withBody is false: a HEAD answer states what
    // the GET would have sent.
    out += std::to_string(body.size());
    out += "\r\n";
  }
  // Either side can end the connection: close overrules keepAlive. The second line break ends the
  // headers, so nothing may be added to them after this.
  out += keepAlive && !close ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
  if (withBody && status != 304) out += body;
  return out;
}

}  // namespace quorvel
