/*
 * Signs texts with HMAC-SHA256 through OpenSSL, checks such signatures and makes secrets from the
 * system's random source. Verify signs the body again and compares the hex texts, so a signature
 * must use the same lower-case digits as Sign. An empty result from Sign means the HMAC call
 * failed.
 */
#include "daily/DailySignature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/random.h>

#include <array>

namespace quorvel {
namespace {

std::string Hex(const unsigned char* data, size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 15];
  }
  return out;
}

}  // namespace

std::string DailySignature::Sign(std::string_view secret, std::string_view body) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
            reinterpret_cast<const unsigned char*>(body.data()), body.size(), mac.data(), &length))
    return {};
  return Hex(mac.data(), length);
}

bool DailySignature::Verify(std::string_view secret, std::string_view body, std::string_view signature) {
  const std::string expected = Sign(secret, body);
  // An empty expected text must refuse, or a failed HMAC would match an empty signature. Equal
  // sizes keep the compare within both texts.
  if (expected.empty() || signature.size() != expected.size()) return false;
  return CRYPTO_memcmp(expected.data(), signature.data(), expected.size()) == 0;
}

std::optional<std::string> DailySignature::NewSecret() {
  std::array<unsigned char, kSecretBytes> bytes{};
  size_t got = 0;
  // getrandom may return fewer bytes than asked, so the loop goes on from got until the array is
  // full.
  while (got < bytes.size()) {
    const ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n <= 0) return std::nullopt;
    got += static_cast<size_t>(n);
  }
  return Hex(bytes.data(), bytes.size());
}

}  // namespace quorvel
