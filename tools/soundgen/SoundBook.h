#pragma once
// The recipes of the game's sound effects, by the names the game plays them under.
#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace Vesmora {

struct SoundRecipe {
  std::string name;
  std::function<Synth()> make;
};

std::vector<SoundRecipe> SoundBook();

}  // namespace Vesmora
