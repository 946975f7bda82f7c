#pragma once
// The shading every button and plate of the game shares: a soft drop shadow and the raised,
// glossy face (darker lip below, gradient, bright rim, gloss over the upper half).
#include <functional>

#include "Canvas.h"
#include "Color.h"
#include "Vec2.h"

namespace Vesmora {

using Shape = std::function<float(Vec2)>;

inline const Rgb kWhite{1.0f, 1.0f, 1.0f};

void DropShadow(Canvas& c, const Shape& shape, Vec2 offset, float alpha, int blur);

// How deep a face sits: its shadow, the lip under it and how far in the gloss starts.
struct FaceStyle {
  Vec2 shadowOffset{0.0f, 8.0f};
  float shadowAlpha = 0.35f;
  int shadowBlur = 4;
  float lip = 6.0f;
  float glossInset = 6.0f;
  float glossAlpha = 0.32f;
};

// `top` and `bottom` are the face's rows, for the gradient and the gloss.
void GlossyFace(Canvas& c, const Shape& face, float top, float bottom, Rgb color, const FaceStyle& style = {});

}  // namespace Vesmora
