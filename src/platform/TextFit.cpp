#include "platform/TextFit.h"

#include <algorithm>
#include <cmath>

namespace Vesmora {
namespace {

bool Fits(TextExtent e, int boxWidth, int boxHeight) {
  return (boxWidth <= 0 || e.width <= boxWidth) && (boxHeight <= 0 || e.height <= boxHeight);
}

// The largest size from `high` down to `low` at which the text fits, found by bisection
// (extents grow with the size); `low` when none does.
int LargestFitting(int low, int high, int wrapPixels, int boxWidth, int boxHeight, const std::string& text,
                   const MeasureText& measure) {
  if (Fits(measure(text, high, wrapPixels), boxWidth, boxHeight)) return high;
  while (high - low > 1) {
    const int mid = (low + high) / 2;
    if (Fits(measure(text, mid, wrapPixels), boxWidth, boxHeight))
      low = mid;
    else
      high = mid;
  }
  return low;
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
  const int oneLine = LargestFitting(floor, pixelSize, out.wrapPixels, boxWidth, boxHeight, text, measure);
  if (Fits(measure(text, oneLine, out.wrapPixels), boxWidth, boxHeight)) {
    out.pixelSize = oneLine;
    return out;
  }
  if (boxWidth <= 0) {
    out.pixelSize = oneLine;
    return out;
  }
  // Past the floor: wrapped at the box's width, at the largest size from the text's own down
  // that fits the box's height (the floor's floor when even that does not).
  out.wrapPixels = boxWidth;
  out.pixelSize = LargestFitting(kTextMinPixels, pixelSize, boxWidth, boxWidth, boxHeight, text, measure);
  return out;
}

}  // namespace Vesmora
