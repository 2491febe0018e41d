#pragma once
// Where the first hint's explanation card goes: beside the hinted line, never over
// it. Vertical spans in layout units of the screen, y growing downward.
namespace quorvel {

struct VerticalSpan {
  float top = 0;
  float bottom = 0;
};

class HintTutorialPlacement {
 public:
  static constexpr float kGap = 24;

  // The card's top edge: below the line when the card fits between the line and the
  // band's bottom, else above it when it fits there, else on the side with more room
  // (kept inside the band).
  static float CardTop(float cardHeight, VerticalSpan line, VerticalSpan band);
};

}  // namespace quorvel
