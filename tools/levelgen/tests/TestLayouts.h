#pragma once
// Small hand-made layouts shared by the level tool's tests.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "board/LevelGeneratingRecord.h"
#include "levelgen/ClearingSpace.h"

namespace quorvel::testing {

// The clearing space of a layout that must have one; std::get fails the test otherwise.
inline ClearingSpace Space(const LevelGeneratingRecord& record) {
  std::variant<ClearingSpace, std::string> space = ClearingSpace::Build(record);
  if (const std::string* error = std::get_if<std::string>(&space)) ADD_FAILURE() << *error;
  return std::get<ClearingSpace>(std::move(space));
}

// Why the layout has no clearing space; nullopt when it has one.
inline std::optional<std::string> SpaceError(const LevelGeneratingRecord& record) {
  const std::variant<ClearingSpace, std::string> space = ClearingSpace::Build(record);
  const std::string* error = std::get_if<std::string>(&space);
  return error ? std::optional<std::string>(*error) : std::nullopt;
}

struct At {
  int x, y;
  bool horizontal;
};

inline LevelGeneratingRecord Layout(int width, int height, int length, const std::vector<At>& lines,
                                    int timeLimit = 60) {
  std::vector<LevelGeneratingLine> out;
  for (const At& a : lines) {
    out.emplace_back(a.x, a.y, a.horizontal, length, IntColor{10, 20, 30, 255}, IntColor{200, 100, 50, 255});
  }
  return LevelGeneratingRecord(width, height, length, timeLimit, out);
}

// A trap: clearing line 1 first leaves lines 0 and 2, and neither can be cleared.
// Line 2 is pushed into the middle of vertical line 0, which the game's generator
// never does but the insertion rules allow.
inline LevelGeneratingRecord TrapLayout() {
  return Layout(5, 4, 3, {{4, 0, false}, {1, 0, true}, {2, 1, true}});
}

// Random layouts that keep only the height rules of insertion, not the generator's
// rule against splitting lines, so many of them have dead ends.
inline LevelGeneratingRecord LooseLayout(int width, int height, int length, int lines, std::mt19937_64& random) {
  std::vector<At> at;
  std::vector<int> heights(static_cast<size_t>(width), 0);
  for (int attempt = 0; attempt < lines * 4 && static_cast<int>(at.size()) < lines; ++attempt) {
    const bool horizontal = random() % 2 == 0;
    if (horizontal) {
      const int x = static_cast<int>(random() % static_cast<uint64_t>(width - length + 1));
      int top = height - 1;
      bool fits = true;
      for (int c = x; c < x + length; ++c) {
        top = std::min(top, heights[static_cast<size_t>(c)]);
        fits = fits && heights[static_cast<size_t>(c)] < height;
      }
      if (!fits) continue;
      at.push_back({x, static_cast<int>(random() % static_cast<uint64_t>(top + 1)), true});
      for (int c = x; c < x + length; ++c) ++heights[static_cast<size_t>(c)];
    } else {
      const int x = static_cast<int>(random() % static_cast<uint64_t>(width));
      if (heights[static_cast<size_t>(x)] + length > height) continue;
      at.push_back({x, static_cast<int>(random() % static_cast<uint64_t>(heights[static_cast<size_t>(x)] + 1)), false});
      heights[static_cast<size_t>(x)] += length;
    }
  }
  return Layout(width, height, length, at);
}

}  // namespace quorvel::testing
