#pragma once
// An RGBA picture in premultiplied floating point, painted with anti-aliased signed-distance
// shapes: a shape's coverage of a pixel comes from its distance to the outline, so edges are
// smooth at any size without supersampling.
#include <cstdint>
#include <string>
#include <vector>

#include "Color.h"
#include "Vec2.h"

namespace Vesmora {

struct Rgba {
  float r = 0.0f;  // premultiplied by a
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

// A straight (not premultiplied) colour with opacity, as a paint returns it.
struct Paint {
  Rgb c;
  float a = 1.0f;
};

class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgba& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Rgba& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  // Paints `paint(p)` over the picture where `shape(p)` < 0. `feather` widens the edge
  // (pixels) for soft shapes; only pixels within `reach` of the centre `c` are visited
  // (reach <= 0: the whole picture).
  template <class Shape, class PaintFn>
  void Fill(const Shape& shape, const PaintFn& paint, float feather = 1.0f, Vec2 c = {}, float reach = 0.0f);
  template <class Shape>
  void Fill(const Shape& shape, Paint paint, float feather = 1.0f, Vec2 c = {}, float reach = 0.0f) {
    Fill(shape, [paint](Vec2) { return paint; }, feather, c, reach);
  }
  // Removes picture where `shape` < 0 (destination-out).
  template <class Shape>
  void Erase(const Shape& shape, float amount = 1.0f, float feather = 1.0f);

  void Blend(int x, int y, Paint p, float coverage);
  void Over(const Canvas& layer, int dx = 0, int dy = 0, float opacity = 1.0f);
  void Blur(int radius);  // three box passes, close to a Gaussian of sigma ~ radius
  void ScaleAlpha(float s);
  // Colours every painted pixel `c`, keeping its opacity (for shadows and glows).
  void Flood(Rgb c);
  Canvas Downscaled(int factor) const;
  // The picture shrunk to `width` x `height` (not larger than now), each pixel the average of
  // the area it covers: what the game shows of it when drawing it at that size.
  Canvas Resized(int width, int height) const;

  // Writes an 8-bit RGBA PNG; false, with a message, on failure. Dithering hides banding in
  // dark gradients but costs compression, so it goes only on dark, nearly opaque pixels, and
  // large smooth pictures go without it altogether.
  bool SavePng(const std::string& path, bool dither = true) const;
  // The pixels as SavePng writes them: 8-bit straight RGBA, rows top to bottom.
  std::vector<std::uint8_t> Rgba8(bool dither = true) const;

 private:
  void Bounds(Vec2 c, float reach, int& x0, int& y0, int& x1, int& y1) const;

  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

template <class Shape, class PaintFn>
void Canvas::Fill(const Shape& shape, const PaintFn& paint, float feather, Vec2 c, float reach) {
  int x0, y0, x1, y1;
  Bounds(c, reach, x0, y0, x1, y1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float cov = Clamp01(0.5f - shape(p) / feather);
      if (cov <= 0.0f) continue;
      Blend(x, y, paint(p), cov);
    }
  }
}

template <class Shape>
void Canvas::Erase(const Shape& shape, float amount, float feather) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float cov = Clamp01(0.5f - shape(p) / feather) * amount;
      if (cov <= 0.0f) continue;
      Rgba& d = At(x, y);
      const float k = 1.0f - cov;
      d = {d.r * k, d.g * k, d.b * k, d.a * k};
    }
  }
}

}  // namespace Vesmora
