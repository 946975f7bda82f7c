/*
 * Turns a skin number into its fixed look. In the three switches, 1 and any number not listed take
 * the default branch, so an unknown number yields the first skin instead of failing.
 */
#include "SkinSet.h"

namespace Vesmora {

BackgroundLook BackgroundSkin(int n) {
  switch (n) {
    case 2: return {Hex(0x0F4560), Hex(0x0A1934), Hex(0x3FD0E0), 202};
    case 3: return {Hex(0x552466), Hex(0x1E1036), Hex(0xFF8FA8), 303};
    case 4: return {Hex(0x14473C), Hex(0x0A1E26), Hex(0x7BE0A0), 404};
    case 5: return {Hex(0x1A1730), Hex(0x06050C), Hex(0x8E7CFF), 505};
    default: return {Hex(0x202E6A), Hex(0x2A1648), Hex(0x6F7BFF), 101};
  }
}

// A new skin needs its case here and in the two sibling switches, or it looks like skin 1.
TubeLook TubeSkin(int n) {
  switch (n) {
    case 2: return {TubeStyle::Frosted, Hex(0xE8F4FF)};
    case 3: return {TubeStyle::Tinted, Hex(0xFFD2A0)};
    case 4: return {TubeStyle::Crystal, Hex(0xD4C8FF)};
    case 5: return {TubeStyle::Flask, Hex(0xB8FFE2)};
    default: return {TubeStyle::Clear, Hex(0xD8ECFF)};
  }
}

BallFinish BallSkin(int n) {
  switch (n) {
    case 2: return BallFinish::Candy;
    case 3: return BallFinish::Gem;
    case 4: return BallFinish::Pearl;
    case 5: return BallFinish::Glow;
    default: return BallFinish::Glossy;
  }
}

// Built on the first call and shared afterwards, so the reference stays valid. Ids have gaps:
// index 5 holds theme 100, so search by id.
const std::array<ThemeLook, 8>& Themes() {
  static const std::array<ThemeLook, 8> themes = {{
      {1, {0.0f, 0.0f, 0.0f}},
      {2, {0.047f, 0.11f, 0.23f}},
      {3, {0.133f, 0.129f, 0.411f}},
      {4, {0.227f, 0.137f, 0.345f}},
      {5, {0.08f, 0.055f, 0.15f}},
      {100, {0.333f, 0.133f, 0.662f}},
      {101, {0.313f, 0.165f, 0.227f}},
      {110, {0.278f, 0.243f, 0.6f}},
  }};
  return themes;
}

}  // namespace Vesmora
