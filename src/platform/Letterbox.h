#pragma once
// How the 1080 x 1920 reference canvas sits in a window's drawable: scaled to the width,
// unless the height would not hold it, then scaled to the height with side bars; centred
// either way. Canvas points have their origin at the centre with y up; pixels have theirs at
// the top left with y down.

#include "platform/Vec.h"

namespace Vesmora {

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

struct Letterbox {
  int outputWidth = 1080;   // drawable size in pixels
  int outputHeight = 1920;
  float scale = 1;          // pixels per reference unit
  float offsetX = 0;        // pixels left of the canvas (side bars)
  float offsetY = 0;        // pixels above the canvas
  float pixelsPerPoint = 1; // drawable pixels per window coordinate (2 on a high-density screen)

  // `pixelsPerPoint` maps window (mouse) coordinates into drawable pixels.
  static Letterbox Fit(int outputWidth, int outputHeight, float pixelsPerPoint = 1);

  Vec2 CanvasToPixel(Vec2 canvas) const;
  Vec2 PixelToCanvas(Vec2 pixel) const;
  // A mouse position in window coordinates to the canvas.
  Vec2 WindowToCanvas(Vec2 window) const;
};

}  // namespace Vesmora
