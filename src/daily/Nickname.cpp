/*
 * Decides whether a name may be used and says why not. Problem decodes the UTF-8 into code points,
 * checks length, letters and spacing, and builds a folded copy that is searched for blocked words.
 * The first rule broken gives the answer.
 */
#include "daily/Nickname.h"

#include <array>
#include <cstdint>
#include <vector>

namespace quorvel {
namespace {

// Decodes UTF-8; nullopt on a malformed sequence.
std::optional<std::vector<char32_t>> Decode(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A lead byte whose tail would run past the end is refused here, so the loop below can read
    // its bytes without another check.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return std::nullopt;
    // Masks off the length bits: for the bytes C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives
    // 0xE9.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cont >> 6) != 2) return std::nullopt;
      c = (c << 6) | (cont & 0x3F);
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// ASCII letters and digits, and the letters of the languages the game speaks.
bool Allowed(char32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') return true;
  // The two values left out are the multiplication and division signs, which lie among the
  // accented letters.
  return c >= 0xC0 && c <= 0x17F && c != 0xD7 && c != 0xF7;
}

char32_t Fold(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  switch (c) {  // the look-alike digits of filtered words
    case '0': return 'o';
    case '1': return 'i';
    case '3': return 'e';
    case '4': return 'a';
    case '5': return 's';
    case '7': return 't';
    default: return c;
  }
}

// These are searched for in folded text, so a word here must be lower case and free of the digits
// Fold replaces, or it never matches.
constexpr std::array<std::u32string_view, 12> kBlocked{U"fuck", U"shit", U"cunt", U"nigg", U"fick", U"hitler",
                                                      U"nazi", U"whore", U"hure", U"bitch", U"admin", U"quorvel"};

}  // namespace

std::optional<std::string> Nickname::Problem(std::string_view name) {
  const auto chars = Decode(name);
  if (!chars) return std::string("The name is not valid text.");
  if (chars->size() < kMinLength || chars->size() > kMaxLength)
    return "A name has " + std::to_string(kMinLength) + " to " + std::to_string(kMaxLength) + " characters.";
  std::u32string folded;
  for (size_t i = 0; i < chars->size(); ++i) {
    const char32_t c = (*chars)[i];
    if (!Allowed(c)) return std::string("Use only letters, digits and spaces.");
    if (c == ' ' && (i == 0 || i + 1 == chars->size() || (*chars)[i - 1] == ' '))
      return std::string("No space at either end or two in a row.");
    // Spaces are dropped, so "4d m1n" folds to "admin" and is refused.
    if (c != ' ') folded += Fold(c);
  }
  for (std::u32string_view word : kBlocked)
    if (folded.find(word) != std::u32string::npos) return std::string("Please choose another name.");
  return std::nullopt;
}

}  // namespace quorvel
