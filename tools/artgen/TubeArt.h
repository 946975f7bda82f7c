#pragma once
// Glass tube bodies. A body for capacity k is 130 px wide and 122 * (k - 1) + 164 px high; the
// balls' centres sit 82 + 122 * i px above its bottom. It is drawn over the balls, so the
// inside stays mostly clear.
#include "Canvas.h"

namespace Vesmora {

constexpr int kTubeWidth = 130;
constexpr int kBallPitch = 122;
int TubeHeight(int capacity);

enum class TubeStyle { Clear, Frosted, Tinted, Crystal, Flask };

struct TubeLook {
  TubeStyle style = TubeStyle::Clear;
  Rgb tint{0.8f, 0.9f, 1.0f};
};

// Paints a body whose top-left corner is `origin` (the body is kTubeWidth x height px).
void PaintTube(Canvas& canvas, Vec2 origin, int height, const TubeLook& look);

}  // namespace Vesmora
