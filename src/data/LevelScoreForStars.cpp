/*
 * Unpacks a threshold array by position, so {10, 20, 30} gives star1 10 and star3 30.
 */
#include "data/LevelScoreForStars.h"

namespace quorvel {

LevelScoreForStars::LevelScoreForStars(const std::array<int, 3>& scores)
    : star1(scores[0]), star2(scores[1]), star3(scores[2]) {}

}  // namespace quorvel
