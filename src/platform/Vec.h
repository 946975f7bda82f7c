#pragma once
// Small value types of the scene: vectors in reference units (1080 x 1920 canvas, y up)
// and RGBA colours with channels from 0 to 1; whether a rotation leaves a thing upright.

#include <cmath>

namespace Vesmora {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
  float SqrLength() const { return x * x + y * y + z * z; }
  // Exact comparison; use ApproxEqual for "the same place".
  friend bool operator==(Vec3 a, Vec3 b) = default;
};

// Two positions count as the same place when their squared distance is below 1e-10.
inline bool ApproxEqual(Vec3 a, Vec3 b) { return (a - b).SqrLength() < 1e-10f; }
inline bool IsZero(Vec3 a) { return a.SqrLength() < 1e-10f; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// An angle in degrees within 0.01 of a whole turn (0, 360, -720 ...): what is turned that
// little is drawn, and covers, as if not turned at all.
inline bool Upright(float degrees) {
  const float r = std::fmod(std::fabs(degrees), 360.f);
  return r < 0.01f || r > 359.99f;
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
};

}  // namespace Vesmora
