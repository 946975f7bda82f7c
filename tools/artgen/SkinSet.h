#pragma once
// The looks of the numbered skins: backgrounds, tubes and ball finishes 1..5, and the themes
// with the background colours the game gives them.
#include <array>

#include "BackgroundArt.h"
#include "BallArt.h"
#include "TubeArt.h"

namespace Vesmora {

constexpr int kSkinCount = 5;

BackgroundLook BackgroundSkin(int n);  // n = 1..kSkinCount
TubeLook TubeSkin(int n);
BallFinish BallSkin(int n);

struct ThemeLook {
  int id;    // theme id mod 1000
  Rgb color; // the game's background colour for the theme
};
// Every theme, the default (1) first.
const std::array<ThemeLook, 8>& Themes();

}  // namespace Vesmora
