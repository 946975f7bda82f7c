/*
 * Fits the canvas into an output and converts points between canvas, drawable pixels and window
 * coordinates, each pair of conversions being exact inverses apart from rounding.
 */
#include "platform/Letterbox.h"

#include <algorithm>

namespace Vesmora {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight, float pixelsPerPoint) {
  Letterbox box;
  // Sizes and densities of zero or less become 1, since all three are divided by later.
  box.outputWidth = outputWidth > 0 ? outputWidth : 1;
  box.outputHeight = outputHeight > 0 ? outputHeight : 1;
  box.pixelsPerPoint = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
  const float w = static_cast<float>(box.outputWidth);
  const float h = static_cast<float>(box.outputHeight);
  // For 1920 x 1080 the matched height would be 607.5, so 1440 is used; scale is then 0.75, the
  // canvas 810 pixels wide and offsetX 555.
  box.canvasHeight = std::max(kMinCanvasHeight, kCanvasWidth * h / w);
  box.scale = std::min(w / kCanvasWidth, h / box.canvasHeight);
  box.offsetX = (w - kCanvasWidth * box.scale) / 2;
  box.offsetY = (h - box.canvasHeight * box.scale) / 2;
  return box;
}

Vec2 Letterbox::CanvasToPixel(Vec2 canvas) const {
  return {offsetX + (canvas.x + kCanvasWidth / 2) * scale,
          offsetY + (canvasHeight / 2 - canvas.y) * scale};
}

Vec2 Letterbox::PixelToCanvas(Vec2 pixel) const {
  return {(pixel.x - offsetX) / scale - kCanvasWidth / 2,
          canvasHeight / 2 - (pixel.y - offsetY) / scale};
}

Vec2 Letterbox::WindowToCanvas(Vec2 window) const {
  return PixelToCanvas(window * pixelsPerPoint);
}

Vec2 Letterbox::CanvasToWindow(Vec2 canvas) const {
  return CanvasToPixel(canvas) * (1.f / pixelsPerPoint);
}

}  // namespace Vesmora
