/*
 * Walks a layout's fields in a fixed order and stops at the first that breaks its bound, returning
 * text that names it. Outside judges one number, ColorProblem applies it to four channels, and
 * FindProblem runs the header fields, then the line count, then each line.
 */
#include "board/LayoutLimits.h"

namespace quorvel {
namespace {

// Both bounds are inclusive, and nullopt means the value passed, so the callers' if fires just on
// a problem.
std::optional<std::string> Outside(const std::string& field, long long value, long long low, long long high) {
  if (value >= low && value <= high) return std::nullopt;
  return field + " " + std::to_string(value) + " is not within " + std::to_string(low) + " to " + std::to_string(high);
}

std::optional<std::string> ColorProblem(const std::string& where, const IntColor& c) {
  for (const auto& [name, v] : {std::pair{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}})
    if (auto p = Outside(where + "." + name, v, 0, LayoutLimits::kMaxColorChannel)) return p;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> LayoutLimits::FindProblem(const LevelGeneratingRecord& r) {
  if (auto p = Outside("puzzleWidth", r.puzzleWidth, 1, kMaxWidth)) return p;
  if (auto p = Outside("puzzleHeight", r.puzzleHeight, 1, kMaxHeight)) return p;
  if (auto p = Outside("lineLength", r.lineLength, kMinLineLength, kMaxLineLength)) return p;
  if (auto p = Outside("timeLimitInSeconds", r.timeLimitInSeconds, kMinTimeLimit, kMaxTimeLimit)) return p;
  // An empty list fails as 0, and over 156 lines (12 x 13) stop here before the loop.
  if (auto p = Outside("number of lines", static_cast<long long>(r.lines.size()), 1, kMaxLines)) return p;
  for (size_t i = 0; i < r.lines.size(); ++i) {
    const LevelGeneratingLine& line = r.lines[i];
    const std::string where = "line " + std::to_string(i);
    // Every line of a level is as long as the level says; another length is a line
    // the selection can never clear.
    if (line.lineLength != r.lineLength)
      return where + " has lineLength " + std::to_string(line.lineLength) + ", not the layout's " +
             std::to_string(r.lineLength);
    if (auto p = ColorProblem(where + " color1", line.color1)) return p;
    if (auto p = ColorProblem(where + " color2", line.color2)) return p;
  }
  return std::nullopt;
}

}  // namespace quorvel
