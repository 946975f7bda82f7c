#include "platform/TextFit.h"

#include <algorithm>
#include <cmath>

namespace Vesmora {
namespace {

bool Fits(TextExtent e, int boxWidth, int boxHeight) {
  return (boxWidth <= 0 || e.width <= boxWidth) && (boxHeight <= 0 || e.height <= boxHeight);
}

// What a search found: a size, and whether a measure showed the text fitting at it.
struct Found {
  int pixelSize = 0;
  bool fits = false;  // false: no size above `low` fitted (and `low` itself was measured only if it is `high`)
};

// The largest size from `high` down to `low` at which the text fits, found by bisection
// (extents grow with the size); `low` when none above it does. `highTooLarge`: `high` was
// already measured and does not fit, so it is not measured again.
Found LargestFitting(int low, int high, bool highTooLarge, int wrapPixels, int boxWidth, int boxHeight,
                     const std::string& text, const MeasureText& measure) {
  if (!highTooLarge && Fits(measure(text, high, wrapPixels), boxWidth, boxHeight)) return {high, true};
  bool fits = false;
  while (high - low > 1) {
    const int mid = (low + high) / 2;
    if (Fits(measure(text, mid, wrapPixels), boxWidth, boxHeight)) {
      low = mid;
      fits = true;
    } else {
      high = mid;
    }
  }
  return {low, fits};
}

}  // namespace

FittedText FitText(const std::string& text, int pixelSize, int boxWidth, int boxHeight, bool wrap,
                   const MeasureText& measure) {
  FittedText out{pixelSize, wrap && boxWidth > 0 ? boxWidth : 0};
  if (text.empty() || pixelSize <= 0) return out;
  if (Fits(measure(text, pixelSize, out.wrapPixels), boxWidth, boxHeight)) return out;
  const int floor = std::min(pixelSize, std::max(kTextMinPixels,
                                                 static_cast<int>(std::lround(pixelSize * kTextFloorShare))));
  // One line (or the text's own lines) shrunk until it fits, as long as the floor allows.
  const Found oneLine =
      LargestFitting(floor, pixelSize, /*highTooLarge=*/true, out.wrapPixels, boxWidth, boxHeight, text, measure);
  out.pixelSize = oneLine.pixelSize;
  // The floor itself is measured only when nothing above it fitted.
  if (boxWidth <= 0 || oneLine.fits ||
      (floor < pixelSize && Fits(measure(text, floor, out.wrapPixels), boxWidth, boxHeight)))
    return out;
  // Past the floor: wrapped at the box's width, at the largest size from the text's own down
  // that fits the box's height (the floor's floor when even that does not).
  // A text that wrapped all along was measured so from its own size down to the floor: the
  // search goes on below the floor.
  const bool wrappedAlready = out.wrapPixels == boxWidth;
  out.wrapPixels = boxWidth;
  out.pixelSize = LargestFitting(kTextMinPixels, wrappedAlready ? floor : pixelSize, wrappedAlready, boxWidth,
                                 boxWidth, boxHeight, text, measure)
                      .pixelSize;
  return out;
}

}  // namespace Vesmora
