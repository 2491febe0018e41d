#pragma once
// The reverse proxies whose X-Forwarded-For is believed. A request from any other
// peer is keyed on its own address, whatever it claims; one from a trusted proxy on
// the last address of the header that is not a trusted proxy itself.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

class TrustedProxies {
 public:
  // Adds "ADDR", "ADDR/PREFIX" or a comma-separated list of them; false for one that
  // is not an IPv4 or IPv6 address.
  bool Add(std::string_view list);
  bool empty() const { return networks_.empty(); }
  bool Trusts(std::string_view address) const;
  // The address the rate limit counts for a request from peer.
  std::string ClientOf(const std::string& peer, const std::string* forwardedFor) const;

 private:
  struct Network {
    std::array<uint8_t, 16> bytes{};
    int prefixBits = 128;
  };
  // IPv4 as IPv4-mapped IPv6, so that both forms of one address agree.
  static std::optional<std::array<uint8_t, 16>> Parse(std::string_view address);
  static bool Contains(const Network& network, const std::array<uint8_t, 16>& address);

  std::vector<Network> networks_;
};

}  // namespace quorvel
