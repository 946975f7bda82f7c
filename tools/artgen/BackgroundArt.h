#pragma once
// Full-screen backgrounds (GameBG_N) and the transparent theme overlays (GameTheme_N).
#include <cstdint>

#include "Canvas.h"

namespace Vesmora {

struct BackgroundLook {
  Rgb top;
  Rgb bottom;
  Rgb glow;           // colour of the soft light shapes
  std::uint32_t seed;
};

// Paints over the whole canvas; any size (the icons use a miniature).
void PaintBackground(Canvas& canvas, const BackgroundLook& look);

// The decoration of theme `theme` (2, 3, 4, 5, 100, 101, 110): a mostly clear overlay that
// keeps the board area calm and tints the edges towards the theme colour `base`.
void PaintThemeOverlay(Canvas& canvas, int theme, Rgb base);

}  // namespace Vesmora
