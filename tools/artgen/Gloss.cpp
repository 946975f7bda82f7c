/*
 * Builds the shared shading in layers from back to front, each painted over the last.
 */
#include "Gloss.h"

#include "Sdf.h"

namespace Vesmora {

void DropShadow(Canvas& c, const Shape& shape, Vec2 offset, float alpha, int blur) {
  // The shadow gets its own canvas so that the blur cannot touch what `c` already holds. It is
  // laid on top of `c`, so call this before painting the face.
  Canvas s(c.Width(), c.Height());
  s.Fill([&](Vec2 p) { return shape(p - offset); }, Paint{{0.03f, 0.02f, 0.1f}, alpha});
  s.Blur(blur);
  c.Over(s);
}

void GlossyFace(Canvas& c, const Shape& face, float top, float bottom, Rgb color, const FaceStyle& style) {
  DropShadow(c, face, style.shadowOffset, style.shadowAlpha, style.shadowBlur);
  c.Fill([&](Vec2 p) { return face(p - Vec2{0.0f, style.lip}); }, Paint{Darken(color, 0.45f), 1.0f});
  c.Fill(face, [&](Vec2 p) {
    const float t = Clamp01((p.y - top) / (bottom - top));
    return Paint{Mix(Lighten(color, 0.3f), color, Smooth(0.0f, 1.0f, t)), 1.0f};
  });
  c.Fill([&](Vec2 p) { return Sdf::Ring(face(p) + 1.5f, 1.5f); }, Paint{Lighten(color, 0.55f), 0.6f});
  // For rows 6 to 154 the gloss ends at about row 77.
  const float mid = Lerp(top, bottom, 0.48f);
  c.Fill([&](Vec2 p) { return Sdf::Intersect(face(p) + style.glossInset, p.y - mid); }, [&](Vec2 p) {
    const float t = Clamp01((p.y - top) / (mid - top));
    return Paint{kWhite, Lerp(style.glossAlpha, 0.04f, t)};
  }, 3.0f);
}

}  // namespace Vesmora
