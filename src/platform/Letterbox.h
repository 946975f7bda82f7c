#pragma once
// How the canvas sits in a window's drawable. The canvas is matched on width: always 1080
// reference units wide and as tall as the output's shape makes it (2400 on a 1080 x 2400
// phone, 1920 on 9:16, 1440 on a 3:4 tablet). An output wider than 3:4 (a desktop window)
// gets the 1080 x 1440 canvas fitted to its height, with side bars. Canvas points have their
// origin at the centre with y up; pixels have theirs at the top left with y down.

#include "platform/Vec.h"

namespace Vesmora {

inline constexpr float kCanvasWidth = 1080;
// The canvas's height on a 9:16 screen, the shape the layouts are drawn for.
inline constexpr float kReferenceHeight = 1920;
// The shortest canvas: the 3:4 shape; wider outputs keep side bars.
inline constexpr float kMinCanvasHeight = 1440;

struct Letterbox {
  int outputWidth = 1080;   // drawable size in pixels
  int outputHeight = 1920;
  float canvasHeight = kReferenceHeight;  // reference units; the width is kCanvasWidth
  float scale = 1;          // pixels per reference unit
  float offsetX = 0;        // pixels left of the canvas (side bars)
  float offsetY = 0;        // pixels above the canvas
  float pixelsPerPoint = 1; // drawable pixels per window coordinate (2 on a high-density screen)

  // `pixelsPerPoint` maps window (mouse) coordinates into drawable pixels.
  static Letterbox Fit(int outputWidth, int outputHeight, float pixelsPerPoint = 1);

  Vec2 CanvasSize() const { return {kCanvasWidth, canvasHeight}; }
  Vec2 CanvasToPixel(Vec2 canvas) const;
  Vec2 PixelToCanvas(Vec2 pixel) const;
  // A mouse position in window coordinates to the canvas.
  Vec2 WindowToCanvas(Vec2 window) const;
  // A canvas point to window (mouse) coordinates: where a click lands on it.
  Vec2 CanvasToWindow(Vec2 canvas) const;
};

}  // namespace Vesmora
