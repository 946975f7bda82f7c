/*
 * Paints a mask's rectangle in its colour while leaving a rectangular or circular hole, and works
 * out the clip rectangle for a node's children. Both start from NodeBox, which brings a node into
 * output pixels, and cut boxes with Intersect. A rectangular hole needs only the strips around it;
 * a circular one gets strips around its bounding square, then triangles for the square's corners.
 * The pieces must not overlap, because a translucent colour blended twice would show as a darker
 * patch.
 */
#include "platform/MaskDrawing.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/HoleMask.h"
#include "platform/Letterbox.h"
#include "platform/Node.h"

namespace Vesmora {
namespace {

// A box in output pixels with y down. Intersecting boxes that do not meet gives crossed edges,
// which Empty reports, so no separate overlap test is needed.
struct PixelBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // left, top, right, bottom
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// Builds an upright box from the node's world centre and scale; rotation is not taken into
// account. The absolute scale keeps a mirrored node's box from turning inside out.
PixelBox NodeBox(const Letterbox& view, const Node& node) {
  const Vec3 pos = node.WorldPosition();
  const Vec3 scale = node.WorldScale();
  const Vec2 c = view.CanvasToPixel({pos.x, pos.y});
  const float hw = node.size.x * std::fabs(scale.x) * view.scale / 2;
  const float hh = node.size.y * std::fabs(scale.y) * view.scale / 2;
  return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Uses the renderer's current draw colour and blend mode, so DrawHoleMask sets both first.
void Fill(SDL_Renderer* r, const PixelBox& b) {
  if (b.Empty()) return;
  const SDL_FRect rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
  SDL_RenderFillRectF(r, &rect);
}

// Everything of `area` outside `hole`, as up to four rectangles.
void FillAround(SDL_Renderer* r, const PixelBox& area, const PixelBox& hole) {
  // Cutting the hole to the area first keeps the strips inside the area when the hole reaches past
  // its edge.
  const PixelBox h = Intersect(area, hole);
  if (h.Empty()) {
    Fill(r, area);
    return;
  }
  // The top and bottom strips take the full width and the side strips only the hole's height. A
  // 100 x 100 area with a hole from 40 to 60 both ways gives two 100 x 40 strips and two 40 x 20
  // ones.
  Fill(r, {area.x0, area.y0, area.x1, h.y0});
  Fill(r, {area.x0, h.y1, area.x1, area.y1});
  Fill(r, {area.x0, h.y0, h.x0, h.y1});
  Fill(r, {h.x1, h.y0, area.x1, h.y1});
}

// The square around a circle minus the circle: one quad per arc step between the circle and
// the square's side. The steps start at a corner, so each quad touches one side only.
void FillSquareMinusCircle(SDL_Renderer* r, SDL_Color colour, float cx, float cy, float radius) {
  constexpr int kSteps = 96;  // a multiple of 4: every corner lies on a step boundary
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  verts.reserve(kSteps * 4);
  idx.reserve(kSteps * 6);
  auto onSquare = [&](float a) {
    const float c = std::cos(a), s = std::sin(a);
    // Dividing by the larger component puts the point on the square's side: at 0 degrees k equals
    // the radius, at 45 degrees it is about 1.41 times that, the corner.
    const float k = radius / std::max(std::fabs(c), std::fabs(s));
    return SDL_FPoint{cx + c * k, cy + s * k};
  };
  for (int i = 0; i < kSteps; ++i) {
    const float a0 = static_cast<float>(M_PI) / 4 + 2 * static_cast<float>(M_PI) * i / kSteps;
    const float a1 = static_cast<float>(M_PI) / 4 + 2 * static_cast<float>(M_PI) * (i + 1) / kSteps;
    const int base = static_cast<int>(verts.size());
    verts.push_back({{cx + std::cos(a0) * radius, cy + std::sin(a0) * radius}, colour, {0, 0}});
    verts.push_back({onSquare(a0), colour, {0, 0}});
    verts.push_back({onSquare(a1), colour, {0, 0}});
    verts.push_back({{cx + std::cos(a1) * radius, cy + std::sin(a1) * radius}, colour, {0, 0}});
    // Two triangles share the diagonal from the inner start point to the outer end point.
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
  // With no texture, the colour comes from the vertices and not from the renderer's draw colour.
  SDL_RenderGeometry(r, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

// Adding 0.5 rounds to the nearest step where the cast alone would cut down: 0.5 gives 128. The
// clamp keeps the result within 0 to 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

void DrawHoleMask(SDL_Renderer* r, const Letterbox& view, const Node& node, const HoleMask& mask) {
  const PixelBox area = NodeBox(view, node);
  if (area.Empty() || mask.color.a <= 0) return;
  const SDL_Color colour{Channel(mask.color.r), Channel(mask.color.g), Channel(mask.color.b),
                         Channel(mask.color.a)};
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, colour.r, colour.g, colour.b, colour.a);
  if (!mask.material) {
    Fill(r, area);
    return;
  }
  // The centre is read in canvas coordinates, not relative to the node, so moving the node alone
  // does not move the hole.
  const Vec4 c4 = mask.material->GetVector("_Center");
  const Vec2 c = view.CanvasToPixel({c4.x, c4.y});
  if (mask.material->Shape() == HoleShape::Rect) {
    // The sliders are half extents in canvas units. A zero or negative one makes the hole empty,
    // and FillAround then covers the whole area.
    const float hx = std::max(0.f, mask.material->GetFloat("_SliderX")) * view.scale;
    const float hy = std::max(0.f, mask.material->GetFloat("_SliderY")) * view.scale;
    FillAround(r, area, {c.x - hx, c.y - hy, c.x + hx, c.y + hy});
    return;
  }
  const float radius = std::max(0.f, mask.material->GetFloat("_Slider")) * view.scale;
  const PixelBox square{c.x - radius, c.y - radius, c.x + radius, c.y + radius};
  FillAround(r, area, square);
  // With no radius the square was empty, so the area is already fully covered.
  if (radius <= 0) return;
  // The corners of the square outside the circle, cut to the mask's own rectangle.
  SDL_Rect old;
  const bool hadClip = SDL_RenderIsClipEnabled(r) == SDL_TRUE;
  SDL_RenderGetClipRect(r, &old);
  // With clipping off, a 32768-pixel square from the origin stands for the whole output, so the
  // cut comes down to the node's own box.
  const SDL_Rect current = hadClip ? old : SDL_Rect{0, 0, 1 << 15, 1 << 15};
  const SDL_Rect cut = ChildClipRect(view, node, current);
  // Leaves before the clip is changed, so there is nothing to restore.
  if (cut.w <= 0 || cut.h <= 0) return;
  SDL_RenderSetClipRect(r, &cut);
  FillSquareMinusCircle(r, colour, c.x, c.y, radius);
  // Puts back the caller's clip; null turns clipping off again if it was off before.
  SDL_RenderSetClipRect(r, hadClip ? &old : nullptr);
}

SDL_Rect ChildClipRect(const Letterbox& view, const Node& node, const SDL_Rect& current) {
  const PixelBox b = NodeBox(view, node);
  const PixelBox cur{static_cast<float>(current.x), static_cast<float>(current.y),
                     static_cast<float>(current.x + current.w), static_cast<float>(current.y + current.h)};
  const PixelBox i = Intersect(b, cur);
  // A zero-sized result means nothing is visible; callers must test for it, as DrawHoleMask does.
  if (i.Empty()) return {current.x, current.y, 0, 0};
  const int x0 = static_cast<int>(std::lround(i.x0)), y0 = static_cast<int>(std::lround(i.y0));
  // Edges are rounded, not the width, so boxes sharing an edge still meet: 10.4 to 20.6 becomes 10
  // to 21, a width of 11.
  return {x0, y0, static_cast<int>(std::lround(i.x1)) - x0, static_cast<int>(std::lround(i.y1)) - y0};
}

}  // namespace Vesmora
