/*
 * Does the colour arithmetic for the generated art in doubles and hands sRGB back as floats.
 * Mixing and vision simulation decode the channels with ToLinear, work on light amounts, then
 * encode with ToGamma, which also clamps. Lighten and Darken are both Mix towards a chosen target,
 * and ToLab feeds DeltaE. Nothing keeps state, so the functions can be called in any order.
 */
#include "Color.h"

#include <algorithm>
#include <cmath>

namespace Vesmora {

namespace {

double ToLinear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double ToGamma(double v) {
  v = std::clamp(v, 0.0, 1.0);
  return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
}
// Below the threshold a straight line replaces the cube root, whose slope grows without limit at
// zero. Both branches give about 0.207 at 0.008856, so there is no jump.
double LabF(double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; }

using Matrix = double[3][3];
// Every row of these three matrices sums to 1 within rounding, so greys and white pass through
// unchanged.
constexpr Matrix kDeuteranopia = {{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}};
constexpr Matrix kProtanopia = {{0.152286, 1.052583, -0.204868},
                                {0.114503, 0.786281, 0.099216},
                                {-0.003882, -0.048116, 1.051998}};
constexpr Matrix kTritanopia = {{1.255528, -0.076749, -0.178779},
                                {-0.078411, 0.930809, 0.147602},
                                {0.004733, 0.691367, 0.303900}};

}  // namespace

Rgb Hex(std::uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f};
}

Rgb Mix(Rgb a, Rgb b, float t) {
  auto m = [t](float x, float y) {
    // Black and white at t = 0.5 give about 0.735, not 0.5, because the halving happens in linear
    // light.
    return static_cast<float>(ToGamma(ToLinear(x) + (ToLinear(y) - ToLinear(x)) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

Rgb Lighten(Rgb c, float t) { return Mix(c, {1.0f, 1.0f, 1.0f}, t); }

Rgb Darken(Rgb c, float t) {
  // Towards a darker, slightly more saturated version: shadows of coloured plastic keep hue.
  const Rgb deep{c.r * c.r * 0.35f, c.g * c.g * 0.35f, c.b * c.b * 0.35f + 0.03f};
  return Mix(c, deep, t);
}

Lab ToLab(Rgb c) {
  const double r = ToLinear(c.r);
  const double g = ToLinear(c.g);
  const double b = ToLinear(c.b);
  // Dividing by the white point brings white to about 1 on all three axes, hence l = 100 and a = b
  // = 0.
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const double fx = LabF(x);
  const double fy = LabF(y);
  const double fz = LabF(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double DeltaE(const Lab& x, const Lab& y) {
  return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b));
}

Rgb Simulate(Rgb c, Vision v) {
  const Matrix* m = nullptr;
  switch (v) {
    case Vision::Normal: return c;
    case Vision::Deuteranopia: m = &kDeuteranopia; break;
    case Vision::Protanopia: m = &kProtanopia; break;
    case Vision::Tritanopia: m = &kTritanopia; break;
  }
  const double in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
  double out[3];
  for (int i = 0; i < 3; ++i) out[i] = (*m)[i][0] * in[0] + (*m)[i][1] * in[1] + (*m)[i][2] * in[2];
  // Negative matrix weights can push a channel outside 0..1; ToGamma clamps it before encoding.
  return {static_cast<float>(ToGamma(out[0])), static_cast<float>(ToGamma(out[1])),
          static_cast<float>(ToGamma(out[2]))};
}

const char* VisionName(Vision v) {
  switch (v) {
    case Vision::Normal: return "normal vision";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Protanopia: return "protanopia";
    case Vision::Tritanopia: return "tritanopia";
  }
  return "?";
}

}  // namespace Vesmora
