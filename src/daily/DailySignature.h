#pragma once
// Identity without accounts: the server gives each install a random secret at its
// first contact, and every daily submission carries the HMAC-SHA256 of its body under
// that secret, so no one can post for another install.
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

class DailySignature {
 public:
  static constexpr size_t kSecretBytes = 32;

  // Lower-case hex of HMAC-SHA256(secret, body).
  static std::string Sign(std::string_view secret, std::string_view body);
  // Compares in constant time, so the answer's timing tells nothing of the signature.
  static bool Verify(std::string_view secret, std::string_view body, std::string_view signature);
  // A fresh secret from the system's random source, as hex; nullopt if it has none.
  static std::optional<std::string> NewSecret();
};

}  // namespace quorvel
