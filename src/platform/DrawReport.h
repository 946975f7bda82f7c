#pragma once
// What a drawing renderer tells a layout check about the texts of one frame: where each was
// drawn, at what size and in which colours. With `hideTexts` the frame is drawn without its
// texts (but they are still reported), so a check can compare a text with what lies under it.

#include <vector>

#include "platform/Vec.h"

namespace Vesmora {

class Node;

struct DrawnText {
  const Node* node = nullptr;
  float left = 0, top = 0, width = 0, height = 0;  // output pixels, y down
  int pixelSize = 0;                               // after fitting
  bool wrapped = false;
  Color color;                                     // the text's own, alpha included
  Color outline;
  int outlinePixels = 0;                           // 0: no outline
};

struct DrawReport {
  bool hideTexts = false;
  // One text drawn differently: left out, marked in `markColor` (no outline) where it is, or
  // marked over everything else (MarkOnTop), so a check can tell that text's own pixels from
  // what lies under it and what covers it.
  enum class Focus { None, Hide, Mark, MarkOnTop };
  Focus focus = Focus::None;
  const Node* focusNode = nullptr;
  Color markColor{1, 0, 1, 1};
  // Output pixels outside this rectangle are left alone (width 0: the whole canvas).
  int clipLeft = 0, clipTop = 0, clipWidth = 0, clipHeight = 0;
  std::vector<DrawnText> texts;
};

}  // namespace Vesmora
