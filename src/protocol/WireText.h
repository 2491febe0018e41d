#pragma once
// The texts the wire accepts: ids and names in their character sets and lengths,
// event parameters within their limits (WireLimits).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel {

class WireText {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  static bool IsInstallId(std::string_view text);
  // Parentheses: the event catalogue has "GiveUs5Stars(Android)".
  static bool IsEventName(std::string_view text);
  static bool IsReportId(std::string_view text);
  static bool IsFunctionName(std::string_view text);
  static bool IsParamKey(std::string_view text);
  static bool IsParamValue(std::string_view text);
  // Why the server would refuse this event, or nullopt when it would take it.
  static std::optional<std::string> EventProblem(std::string_view name, const Parameters& parameters);
};

}  // namespace quorvel
