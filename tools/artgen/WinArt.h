#pragma once
// Pictures of the screens between levels: the halo and stars of the won screen, the bigger
// coin and the coin pile, the slider fills, the multiplier bar with its pointer, the title
// ribbon, plain button faces for text buttons and the special-level picture.
#include "ArtOutput.h"

namespace Vesmora {

void MakeWinSprites(ArtOutput& out);

}  // namespace Vesmora
