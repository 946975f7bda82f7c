#pragma once
// The twelve ball colours of a ball skin, each with its emblem, and the check that they stay
// apart for people with the common colour-vision deficiencies.
#include <array>
#include <string>

#include "Color.h"

namespace Vesmora {

enum class Emblem { Heart, Star, Moon, Plus, Triangle, Drop, Diamond, Ring, Hexagon, Flower, Square, Bolt };

struct BallColor {
  const char* name;
  Rgb base;
  Emblem emblem;
};

using BallPalette = std::array<BallColor, 12>;

// The base palette (ball skin 1); other skins restyle the balls but keep these colours, so
// colour c means the same ball in every skin.
const BallPalette& BasePalette();

struct PaletteCheck {
  double minDistance[4] = {};  // per Vision, smallest CIE76 distance over all pairs
  int closestA[4] = {};
  int closestB[4] = {};
  std::string markdown;         // the report committed beside the ball pictures
};

PaletteCheck CheckPalette(const BallPalette& palette, double threshold);
const char* EmblemName(Emblem e);

}  // namespace Vesmora
