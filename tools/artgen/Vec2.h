#pragma once
// 2-D vector maths for the shape functions (pixel units, y down).
#include <algorithm>
#include <cmath>

namespace Vesmora {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline Vec2 Abs(Vec2 a) { return {std::fabs(a.x), std::fabs(a.y)}; }
inline Vec2 Max(Vec2 a, float m) { return {std::max(a.x, m), std::max(a.y, m)}; }
// Rotates by `deg` degrees (clockwise on screen, since y points down).
inline Vec2 Rotate(Vec2 p, float deg) {
  const float r = deg * 3.14159265f / 180.0f;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Smooth(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace Vesmora
