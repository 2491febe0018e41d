/*
 * Tells whether a brush button is drawn plain or as selected.
 */
#pragma once
namespace quorvel {

enum class BrushButtonState { Normal = 0, Selected = 1 };

}  // namespace quorvel
