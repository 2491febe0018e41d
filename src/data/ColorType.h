#pragma once
// The three size classes of colours and of picture regions, and the brushes that paint them.
namespace quorvel {

enum class ColorType { S = 0, M = 1, L = 2 };
enum class BrushType { S = 0, M = 1, L = 2 };

}  // namespace quorvel
