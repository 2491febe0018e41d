/*
 * Checks wire texts byte by byte against the limits in WireLimits. Ids and names go through one
 * ASCII character-set test; parameter keys and values may hold any bytes but NUL. EventProblem
 * combines these checks for a whole event.
 */
#include "protocol/WireText.h"

#include <algorithm>

#include "protocol/WireLimits.h"

namespace quorvel {
namespace {

// Lengths are in bytes and inclusive. The explicit ranges keep the result independent of the
// locale, and bytes of a non-ASCII letter fail unless extra holds them.
bool InCharset(std::string_view text, size_t minLength, size_t maxLength, std::string_view extra) {
  if (text.size() < minLength || text.size() > maxLength) return false;
  return std::all_of(text.begin(), text.end(), [extra](char c) {
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    return alnum || (c != '\0' && extra.find(c) != std::string_view::npos);
  });
}

// Not every store can keep a NUL, so no stored text may hold one.
bool HasNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

}  // namespace

bool WireText::IsInstallId(std::string_view text) {
  return InCharset(text, WireLimits::minInstallIdLength, WireLimits::maxInstallIdLength, "-");
}

bool WireText::IsEventName(std::string_view text) { return InCharset(text, 1, WireLimits::maxEventNameLength, "_()"); }

bool WireText::IsReportId(std::string_view text) { return InCharset(text, 1, WireLimits::maxReportIdLength, "._-"); }

bool WireText::IsFunctionName(std::string_view text) {
  return InCharset(text, 1, WireLimits::maxFunctionNameLength, "_");
}

bool WireText::IsParamKey(std::string_view text) {
  return !text.empty() && text.size() <= WireLimits::maxParamKeyLength && !HasNul(text);
}

// Unlike a key, a value may be empty.
bool WireText::IsParamValue(std::string_view text) {
  return text.size() <= WireLimits::maxParamValueBytes && !HasNul(text);
}

// Reports the first problem only, name before count before contents: 33 parameters give "too many
// parameters" whatever their keys. Repeated keys pass.
std::optional<std::string> WireText::EventProblem(std::string_view name, const Parameters& parameters) {
  if (!IsEventName(name)) return "bad event name";
  if (parameters.size() > WireLimits::maxParams) return "too many parameters";
  for (const auto& [key, value] : parameters) {
    if (!IsParamKey(key)) return "bad parameter name";
    if (!IsParamValue(value)) return "bad parameter value";
  }
  return std::nullopt;
}

}  // namespace quorvel
