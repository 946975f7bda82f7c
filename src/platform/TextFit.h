#pragma once
// How a text is fitted into its node's box: at its own size when it fits; else shrunk, down to
// a floor; past the floor it wraps at blanks (at the floor's size), and a wrapped text that is
// still too tall shrinks further rather than run out of its box. Pure arithmetic over a
// measuring function, so it is the same for every renderer and testable without a font.

#include <functional>
#include <string>

namespace Vesmora {

struct TextExtent {
  int width = 0, height = 0;  // pixels
};

// The extent of `text` at `pixelSize`, wrapped at `wrapPixels` (0: only at its own newlines).
using MeasureText = std::function<TextExtent(const std::string& text, int pixelSize, int wrapPixels)>;

struct FittedText {
  int pixelSize = 0;
  int wrapPixels = 0;  // 0: not wrapped
};

// The smallest share of its own size a text is shrunk to before it wraps instead.
inline constexpr float kTextFloorShare = 0.6f;
// Texts never shrink below this many pixels (a floor's floor on very small screens).
inline constexpr int kTextMinPixels = 8;

// `boxWidth` and `boxHeight` are the node's box in pixels (0 or less: no limit that way);
// `wrap` says the text breaks at blanks to fit the box's width from its own size on.
FittedText FitText(const std::string& text, int pixelSize, int boxWidth, int boxHeight, bool wrap,
                   const MeasureText& measure);

}  // namespace Vesmora
