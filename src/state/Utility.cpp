/*
 * Static helpers that keep no state between calls, so they can be called in any order: a text
 * loader that turns failures into the empty text, an addition that cannot overflow, a version
 * comparison and three easing curves. The comparison splits both texts into pieces and parses them
 * pair by pair; the curves share one interpolation over the sample tables in the header.
 */
#include "state/Utility.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>
#include <exception>
#include <limits>

#include "platform/base/Log.h"
#include "platform/base/PersistentFolder.h"

namespace quorvel {

std::string Utility::LoadStringFromPersistentPath(const std::string& path) {
  try {
    // A missing file is a normal case and returns before the log line; only a failed or throwing
    // read reaches it.
    if (path.empty() || !PersistentFolder::Exists(path)) return "";
    if (std::optional<std::string> text = PersistentFolder::ReadAllText(path)) return *text;
  } catch (const std::exception&) {
    // Same outcome as a failed read.
  }
  Log("[LoadStringFromPersistentPath] Exception occurred when loading from persistent path!");
  return "";
}

int Utility::SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // Two ints overflow only when they have the same sign, so the sign of b alone tells which end of
  // the range was passed.
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

namespace {

std::vector<std::string> VersionPieces(const std::string& ver) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= ver.size()) {
    // With no further dot, find gives npos and min turns it into the end of the text, so the last
    // piece needs no special case. "1..2" yields "1", skips the empty piece at 2 and yields "2".
    const size_t dot = std::min(ver.find('.', start), ver.size());
    if (dot > start) pieces.push_back(ver.substr(start, dot - start));
    start = dot + 1;
  }
  return pieces;
}

// Whole text, decimal, optional sign, within 32 bits; anything else is no version piece.
bool ParseVersionPiece(const std::string& piece, int32_t& out) {
  const char* first = piece.data();
  const char* last = first + piece.size();
  if (first != last && *first == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, last, out);
  // from_chars stops at the first character it cannot use, so "0a" parses as 0 with ptr short of
  // last and is refused here.
  return first != last && ec == std::errc() && ptr == last;
}

}  // namespace

std::string Utility::VersionCompare(const std::string& ver1, const std::string& ver2) {
  if (ver1.empty()) return ver2.empty() ? "=" : "<";
  if (ver2.empty()) return ">";
  const std::vector<std::string> a = VersionPieces(ver1);
  const std::vector<std::string> b = VersionPieces(ver2);
  // Pieces are parsed only until a pair differs: "1.x" against "2.0" is "<" and the x is never
  // read.
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    int32_t x = 0, y = 0;
    if (!ParseVersionPiece(a[i], x) || !ParseVersionPiece(b[i], y)) {
      Log("[Utility][VersionCompare] Exception occurred");
      return "err";
    }
    if (x < y) return "<";
    if (x > y) return ">";
  }
  if (a.size() < b.size()) return "<";
  if (a.size() > b.size()) return ">";
  return "=";
}

}  // namespace quorvel

namespace quorvel {
namespace {

// Inverts a table of times: finds the segment holding x and interpolates inside it. Curve 2 at x =
// 0.5 lies between 0.36 and 0.64, so u = 0.5, t = 0.2 + 0.2 * 0.5 = 0.3, and 0 to 10 gives 3. An x
// below 0 clamps to left. The step times the number of segments must be 1, so that the curve ends
// at right.
template <size_t N>
float SampledCurve(const float (&s)[N], float step, float left, float right, float x) {
  if (x == 0) return left;
  for (size_t i = 0; i + 1 < N; ++i) {
    if (x <= s[i + 1]) {
      const float u = std::clamp((x - s[i]) / (s[i + 1] - s[i]), 0.0f, 1.0f);
      const float t = std::clamp(static_cast<float>(i) * step + step * u, 0.0f, 1.0f);
      return left + (right - left) * t;
    }
  }
  return right;  // past the last sample (or NaN)
}

}  // namespace

float Utility::SmoothCurveFunction1(float left, float right, float x) {
  return SampledCurve(smoothCurveFunction1SamplePoint, 0.1f, left, right, x);
}

float Utility::SmoothCurveFunction2(float left, float right, float x) {
  return SampledCurve(smoothCurveFunction2SamplePoint, 0.2f, left, right, x);
}

float Utility::SmoothCurveFunction3(float left, float right, float x) {
  return SampledCurve(smoothCurveFunction3SamplePoint, 0.2f, left, right, x);
}

}  // namespace quorvel
