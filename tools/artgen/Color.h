#pragma once
// Colours: straight sRGB in 0..1, with conversions to linear light and CIELAB (D65) and the
// colour-vision-deficiency simulation used to check the ball palette.
#include <cstdint>

namespace Vesmora {

struct Rgb {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
};

struct Lab {
  double l = 0.0;
  double a = 0.0;
  double b = 0.0;
};

enum class Vision { Normal, Deuteranopia, Protanopia, Tritanopia };

Rgb Hex(std::uint32_t rgb);
// Mixes in linear light, as paint mixes; t = 0 gives `a`.
Rgb Mix(Rgb a, Rgb b, float t);
Rgb Lighten(Rgb c, float t);  // towards white
Rgb Darken(Rgb c, float t);   // towards a deep version of the same hue, not grey
Lab ToLab(Rgb c);
double DeltaE(const Lab& x, const Lab& y);  // CIE76: Euclidean distance in CIELAB
// Machado, Oliveira & Fernandes (2009) simulation at severity 1, applied in linear RGB.
Rgb Simulate(Rgb c, Vision v);
const char* VisionName(Vision v);

}  // namespace Vesmora
