#include "TubeArt.h"

#include "Sdf.h"

namespace Vesmora {

int TubeHeight(int capacity) { return kBallPitch * (capacity - 1) + 164; }

namespace {

// Outline of the glass: straight walls, a deep round bottom and an open top.
struct Glass {
  Vec2 o;
  float w;
  float h;
  float bottomRadius;

  // Signed distance to the filled tube silhouette.
  float Body(Vec2 p) const {
    const float halfW = w * 0.5f - 3.0f;
    const float halfH = (h - 2.0f) * 0.5f;
    const Vec2 c{o.x + w * 0.5f, o.y + halfH};
    const Vec2 q = p - c;
    // Rounded rectangle with round bottom corners only: above the bottom band, a plain box.
    if (q.y < halfH - bottomRadius) return Sdf::RoundBox(q, {halfW, halfH}, 0.0f);
    return Sdf::RoundBox(q, {halfW, halfH}, bottomRadius);
  }
  // The wall: a band inside the silhouette, open at the top.
  float Wall(Vec2 p, float thickness) const { return Sdf::Intersect(Sdf::Ring(Body(p) + thickness, thickness), Top(p)); }
  float Top(Vec2 p) const { return (o.y + 9.0f) - p.y; }  // negative below the lip line
};

}  // namespace

void PaintTube(Canvas& canvas, Vec2 o, int height, const TubeLook& look) {
  const float w = static_cast<float>(kTubeWidth);
  const float h = static_cast<float>(height);
  const Glass glass{o, w, h, 56.0f};
  const Vec2 centre{o.x + w * 0.5f, o.y + h * 0.5f};
  const float reach = h * 0.5f + 8.0f;
  auto bodyBelowLip = [&](Vec2 p) { return Sdf::Intersect(glass.Body(p), glass.Top(p)); };
  const bool frosted = look.style == TubeStyle::Frosted;

  // Faint body of glass: clear in the middle, denser towards the walls (Fresnel look).
  canvas.Fill(bodyBelowLip, [&](Vec2 p) {
    const float t = std::fabs(p.x - centre.x) / (w * 0.5f);
    const float base = frosted ? 0.16f : (look.style == TubeStyle::Tinted ? 0.12f : 0.05f);
    return Paint{look.tint, base + Smooth(0.55f, 1.0f, t) * 0.22f};
  }, 1.0f, centre, reach);
  // Bright glass walls with a soft inner edge.
  canvas.Fill([&](Vec2 p) { return glass.Wall(p, 3.2f); },
              [&](Vec2 p) {
                const float t = Clamp01((p.y - o.y) / h);
                return Paint{Mix(Lighten(look.tint, 0.7f), look.tint, t * 0.6f), 0.85f};
              },
              1.0f, centre, reach);
  canvas.Fill([&](Vec2 p) { return glass.Wall(p, 7.0f); }, Paint{Lighten(look.tint, 0.4f), 0.14f}, 2.5f, centre, reach);
  // Long reflection on the left, a short one on the right, a glint on the bottom curve.
  const float leftX = o.x + 17.0f;
  canvas.Fill([&](Vec2 p) { return Sdf::Segment(p, {leftX, o.y + 26.0f}, {leftX, o.y + h - 62.0f}, 4.5f); },
              [&](Vec2 p) {
                const float t = Clamp01((p.y - o.y) / h);
                return Paint{{1.0f, 1.0f, 1.0f}, 0.55f * (1.0f - 0.6f * t)};
              },
              2.0f, centre, reach);
  const float rightX = o.x + w - 18.0f;
  canvas.Fill([&](Vec2 p) { return Sdf::Segment(p, {rightX, o.y + 30.0f}, {rightX, o.y + 30.0f + std::min(70.0f, h * 0.25f)}, 2.6f); },
              Paint{{1.0f, 1.0f, 1.0f}, 0.4f}, 1.5f, centre, reach);
  const Vec2 bottomC{centre.x, o.y + h - 60.0f};
  canvas.Fill([&](Vec2 p) { return Sdf::Arc(Rotate(p - bottomC, 180.0f + 32.0f), 22.0f, 46.0f, 2.4f); },
              Paint{{1.0f, 1.0f, 1.0f}, 0.5f}, 1.5f, centre, reach);
  // The lip: a rounded rim, a touch wider than the walls, bright on top.
  const Vec2 lip{centre.x, o.y + 9.0f};
  canvas.Fill([&](Vec2 p) { return Sdf::RoundBox(p - lip, {w * 0.5f - 0.5f, 6.5f}, 6.5f); },
              [&](Vec2 p) {
                const float t = Clamp01((p.y - (lip.y - 6.5f)) / 13.0f);
                return Paint{Mix({1.0f, 1.0f, 1.0f}, look.tint, t * 0.7f), 0.9f};
              },
              1.0f, lip, w);
  canvas.Fill([&](Vec2 p) { return Sdf::Segment(p, lip + Vec2{-w * 0.36f, -2.0f}, lip + Vec2{w * 0.1f, -2.0f}, 1.6f); },
              Paint{{1.0f, 1.0f, 1.0f}, 0.9f}, 1.0f, lip, w);
  if (look.style == TubeStyle::Crystal) {
    // Etched diagonal facets on the walls.
    canvas.Fill([&](Vec2 p) {
      const float band = std::fabs(std::fmod(p.y - p.x * 0.6f + 1000.0f, 40.0f) - 20.0f) - 1.2f;
      return Sdf::Intersect(band, Sdf::Intersect(glass.Wall(p, 9.0f), -1.0f));
    }, Paint{{1.0f, 1.0f, 1.0f}, 0.35f}, 1.0f, centre, reach);
  }
  if (look.style == TubeStyle::Flask) {
    // Measuring marks on the right wall, one per ball.
    for (float y = o.y + h - 82.0f - kBallPitch * 0.5f; y > o.y + 40.0f; y -= kBallPitch) {
      canvas.Fill([&](Vec2 p) { return Sdf::Segment(p, {o.x + w - 26.0f, y}, {o.x + w - 12.0f, y}, 1.6f); },
                  Paint{Lighten(look.tint, 0.5f), 0.7f}, 1.0f, centre, reach);
    }
  }
}

}  // namespace Vesmora
