#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "PngFile.h"

namespace Vesmora {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

void Canvas::Bounds(Vec2 c, float reach, int& x0, int& y0, int& x1, int& y1) const {
  if (reach <= 0.0f) {
    x0 = y0 = 0;
    x1 = width_;
    y1 = height_;
    return;
  }
  x0 = std::max(0, static_cast<int>(std::floor(c.x - reach)));
  y0 = std::max(0, static_cast<int>(std::floor(c.y - reach)));
  x1 = std::min(width_, static_cast<int>(std::ceil(c.x + reach)) + 1);
  y1 = std::min(height_, static_cast<int>(std::ceil(c.y + reach)) + 1);
}

void Canvas::Blend(int x, int y, Paint p, float coverage) {
  const float a = Clamp01(p.a * coverage);
  Rgba& d = At(x, y);
  const float k = 1.0f - a;
  d = {p.c.r * a + d.r * k, p.c.g * a + d.g * k, p.c.b * a + d.b * k, a + d.a * k};
}

void Canvas::Over(const Canvas& layer, int dx, int dy, float opacity) {
  for (int y = 0; y < layer.height_; ++y) {
    const int ty = y + dy;
    if (ty < 0 || ty >= height_) continue;
    for (int x = 0; x < layer.width_; ++x) {
      const int tx = x + dx;
      if (tx < 0 || tx >= width_) continue;
      const Rgba& s = layer.At(x, y);
      Rgba& d = At(tx, ty);
      const float k = 1.0f - s.a * opacity;
      d = {s.r * opacity + d.r * k, s.g * opacity + d.g * k, s.b * opacity + d.b * k, s.a * opacity + d.a * k};
    }
  }
}

namespace {

// One box pass along a line of `n` pixels with stride `step`, edges clamped.
void BoxLine(Rgba* line, int n, int step, int radius, std::vector<Rgba>& tmp) {
  tmp.resize(static_cast<std::size_t>(n));
  Rgba sum{};
  auto at = [&](int i) -> const Rgba& { return line[static_cast<std::ptrdiff_t>(std::clamp(i, 0, n - 1)) * step]; };
  for (int i = -radius; i <= radius; ++i) {
    const Rgba& v = at(i);
    sum = {sum.r + v.r, sum.g + v.g, sum.b + v.b, sum.a + v.a};
  }
  const float inv = 1.0f / static_cast<float>(2 * radius + 1);
  for (int i = 0; i < n; ++i) {
    tmp[i] = {sum.r * inv, sum.g * inv, sum.b * inv, sum.a * inv};
    const Rgba& add = at(i + radius + 1);
    const Rgba& sub = at(i - radius);
    sum = {sum.r + add.r - sub.r, sum.g + add.g - sub.g, sum.b + add.b - sub.b, sum.a + add.a - sub.a};
  }
  for (int i = 0; i < n; ++i) line[static_cast<std::ptrdiff_t>(i) * step] = tmp[i];
}

}  // namespace

void Canvas::Blur(int radius) {
  if (radius <= 0) return;
  std::vector<Rgba> tmp;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height_; ++y) BoxLine(&At(0, y), width_, 1, radius, tmp);
    for (int x = 0; x < width_; ++x) BoxLine(&At(x, 0), height_, width_, radius, tmp);
  }
}

void Canvas::ScaleAlpha(float s) {
  for (Rgba& p : pixels_) p = {p.r * s, p.g * s, p.b * s, p.a * s};
}

void Canvas::Flood(Rgb c) {
  for (Rgba& p : pixels_) p = {c.r * p.a, c.g * p.a, c.b * p.a, p.a};
}

Canvas Canvas::Downscaled(int factor) const {
  Canvas out(width_ / factor, height_ / factor);
  const float inv = 1.0f / static_cast<float>(factor * factor);
  for (int y = 0; y < out.height_; ++y) {
    for (int x = 0; x < out.width_; ++x) {
      Rgba sum{};
      for (int j = 0; j < factor; ++j) {
        for (int i = 0; i < factor; ++i) {
          const Rgba& v = At(x * factor + i, y * factor + j);
          sum = {sum.r + v.r, sum.g + v.g, sum.b + v.b, sum.a + v.a};
        }
      }
      out.At(x, y) = {sum.r * inv, sum.g * inv, sum.b * inv, sum.a * inv};
    }
  }
  return out;
}

namespace {

// Averages `n` source pixels (stride `step` from `src`) into `m` output pixels (stride `outStep`),
// each output pixel taking the exact share of the source it covers.
void AreaLine(const Rgba* src, int n, int step, Rgba* out, int m, int outStep) {
  const double ratio = static_cast<double>(n) / m;
  for (int o = 0; o < m; ++o) {
    const double from = o * ratio;
    const double to = (o + 1) * ratio;
    Rgba sum{};
    for (int i = static_cast<int>(from); i < n && i < to; ++i) {
      const float w = static_cast<float>(std::min<double>(to, i + 1) - std::max<double>(from, i));
      const Rgba& v = src[static_cast<std::ptrdiff_t>(i) * step];
      sum = {sum.r + v.r * w, sum.g + v.g * w, sum.b + v.b * w, sum.a + v.a * w};
    }
    const float inv = static_cast<float>(1.0 / ratio);
    out[static_cast<std::ptrdiff_t>(o) * outStep] = {sum.r * inv, sum.g * inv, sum.b * inv, sum.a * inv};
  }
}

}  // namespace

Canvas Canvas::Resized(int width, int height) const {
  Canvas wide(width, height_);
  for (int y = 0; y < height_; ++y) AreaLine(&At(0, y), width_, 1, &wide.At(0, y), width, 1);
  Canvas out(width, height);
  for (int x = 0; x < width; ++x) AreaLine(&wide.At(x, 0), height_, width, &out.At(x, 0), height, width);
  return out;
}

namespace {

// Below this brightness (the brightest channel, 0..1) a step of one level between two flat
// bands can show on a phone; above it, and where a pixel is mostly see-through (its steps are
// scaled down by its opacity), noise hides nothing and only costs compression: on these
// pictures it took up three of every seven bytes.
constexpr float kDarkBelow = 0.3f;

bool DitherHelps(const Rgba& p) { return p.a >= 0.5f && std::max({p.r, p.g, p.b}) < kDarkBelow * p.a; }

}  // namespace

std::vector<std::uint8_t> Canvas::Rgba8(bool dither) const {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width_) * height_ * 4, 0);
  std::uint32_t seed = 0x9e3779b9u;
  auto noise = [&seed, dither]() {
    if (!dither) return 0.0f;
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return (static_cast<float>(seed & 0xffff) / 65535.0f - 0.5f) * 0.9f;
  };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Rgba& p = At(x, y);
      std::uint8_t* o = &rgba[(static_cast<std::size_t>(y) * width_ + x) * 4];
      const float a = Clamp01(p.a);
      if (a < 0.5f / 255.0f) continue;  // fully transparent stays all zero
      const float drawn = noise();  // drawn for every pixel: the sequence does not depend on the picture
      const float n = DitherHelps(p) ? drawn : 0.0f;
      auto q = [n](float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0f + n), 0L, 255L)); };
      o[0] = q(p.r / a);
      o[1] = q(p.g / a);
      o[2] = q(p.b / a);
      o[3] = q(a);
    }
  }
  return rgba;
}

bool Canvas::SavePng(const std::string& path, bool dither) const {
  // The writer drops the alpha channel of a picture without transparency (smaller, and the
  // game copies it without blending) and picks the smallest lossless encoding.
  return WritePng(path, width_, height_, Rgba8(dither));
}

}  // namespace Vesmora
