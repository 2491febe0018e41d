#pragma once
// The name a player shows on the daily leaderboard: 3 to 16 letters, digits and
// spaces, no leading, trailing or double space, and none of a few words. The game
// checks it as the player types and the server checks it again.
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

class Nickname {
 public:
  static constexpr size_t kMinLength = 3;
  static constexpr size_t kMaxLength = 16;

  // Why the name cannot be used (a short English sentence), or nullopt when it can.
  static std::optional<std::string> Problem(std::string_view name);
};

}  // namespace quorvel
