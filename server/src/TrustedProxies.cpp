/*
 * Decides which client address a request is credited to when it may have come through proxies. Add
 * fills networks_ from a comma-separated list, Trusts matches an address against it, and ClientOf
 * uses Trusts to walk the forwarded hops. Parse brings IPv4 and IPv6 to the same 16 bytes, so a
 * single comparison in Contains serves both.
 */
#include "TrustedProxies.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstring>

namespace quorvel {

namespace {

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::array<uint8_t, 16>> TrustedProxies::Parse(std::string_view address) {
  // "[::1]" and "1.2.3.4:5678" are how some proxies write a peer.
  if (address.size() > 2 && address.front() == '[') {
    const size_t close = address.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    address = address.substr(1, close - 1);
  } else if (const size_t colon = address.find(':');
             colon != std::string_view::npos && address.find(':', colon + 1) == std::string_view::npos) {
    // Exactly one colon means IPv4 with a port; an IPv6 address has at least two and stays whole.
    address = address.substr(0, colon);
  }
  if (address.empty() || address.size() >= INET6_ADDRSTRLEN) return std::nullopt;
  const std::string text(address);
  std::array<uint8_t, 16> bytes{};
  in_addr v4{};
  if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) {
    // The IPv4-mapped IPv6 form: ten zero bytes, two of 0xff, then the four address bytes.
    bytes[10] = bytes[11] = 0xff;
    std::memcpy(bytes.data() + 12, &v4, 4);
    return bytes;
  }
  in6_addr v6{};
  if (::inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
    std::memcpy(bytes.data(), &v6, 16);
    return bytes;
  }
  return std::nullopt;
}

bool TrustedProxies::Add(std::string_view list) {
  // Collected apart from networks_, so a bad item refuses the whole list and leaves the earlier
  // networks as they were.
  std::vector<Network> added;
  while (!list.empty()) {
    const size_t comma = list.find(',');
    std::string_view item = Trim(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    if (item.empty()) return false;
    Network network;
    const size_t slash = item.find('/');
    const auto bytes = Parse(item.substr(0, slash));
    if (!bytes) return false;
    network.bytes = *bytes;
    const bool v4 = item.substr(0, slash).find(':') == std::string_view::npos;
    if (slash != std::string_view::npos) {
      const std::string_view bits = item.substr(slash + 1);
      int prefix = -1;
      const auto [ptr, ec] = std::from_chars(bits.data(), bits.data() + bits.size(), prefix);
      if (bits.empty() || ec != std::errc() || ptr != bits.data() + bits.size() || prefix < 0 || prefix > (v4 ? 32 : 128))
        return false;
      // An IPv4 prefix counts from byte 12, after 96 fixed bits: /12 is stored as 108.
      network.prefixBits = v4 ? 96 + prefix : prefix;
    }
    added.push_back(network);
  }
  if (added.empty()) return false;
  networks_.insert(networks_.end(), added.begin(), added.end());
  return true;
}

bool TrustedProxies::Contains(const Network& network, const std::array<uint8_t, 16>& address) {
  int bits = network.prefixBits;
  for (size_t i = 0; i < 16 && bits > 0; ++i, bits -= 8) {
    // With 108 bits, thirteen bytes are compared whole and the next under mask 0xf0, for the 4
    // bits left. A prefix of 0 skips the loop and matches every address.
    const uint8_t mask = bits >= 8 ? 0xff : static_cast<uint8_t>(0xff << (8 - bits));
    if ((network.bytes[i] & mask) != (address[i] & mask)) return false;
  }
  return true;
}

bool TrustedProxies::Trusts(std::string_view address) const {
  const auto bytes = Parse(Trim(address));
  if (!bytes) return false;
  for (const Network& network : networks_) {
    if (Contains(network, *bytes)) return true;
  }
  return false;
}

std::string TrustedProxies::ClientOf(const std::string& peer, const std::string* forwardedFor) const {
  // The header is believed only if the direct peer is a listed proxy; anyone else could write what
  // they like in it.
  if (!forwardedFor || !Trusts(peer)) return peer;
  // Each proxy appends the peer it saw: read from the right, past our own proxies.
  std::string_view hops = *forwardedFor;
  while (!hops.empty()) {
    const size_t comma = hops.rfind(',');
    const std::string_view hop = Trim(comma == std::string_view::npos ? hops : hops.substr(comma + 1));
    hops = comma == std::string_view::npos ? std::string_view() : hops.substr(0, comma);
    // Anything that is not an address was made up before our first proxy.
    if (!Parse(hop)) return peer;
    // The first unlisted hop from the right is the client. For "A, B, P" with only P listed, P is
    // passed over, B is returned and A is never read.
    if (!Trusts(hop)) return std::string(hop);
  }
  // Reached when the header is empty or every hop is a listed proxy.
  return peer;
}

}  // namespace quorvel
