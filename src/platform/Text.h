#pragma once
// A UTF-8 label drawn in its node's rect.
#include <string>

#include "platform/base/Geometry.h"

namespace quorvel {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Text {
 public:
  std::string text;
  float fontSize = 40;      // layout units
  bool bold = false;
  Color color;
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  bool wrap = false;        // break lines at the rect's width
  bool autoSize = false;    // shrink to fit, between minSize and fontSize
  float minSize = 16;
  float padding = 0;        // layout units kept free left and right of the text


  Text& Bold(bool b = true) { bold = b; return *this; }
  Text& Align(HAlign h, VAlign v = VAlign::Middle) { hAlign = h; vAlign = v; return *this; }
  Text& Wrap(bool w = true) { wrap = w; return *this; }
  Text& AutoSize(float smallest) { autoSize = true; minSize = smallest; return *this; }
  Text& Padding(float sides) { padding = sides; return *this; }
};

}  // namespace quorvel
