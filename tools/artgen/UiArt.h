#pragma once
// Buttons, badges, plates and the coin of the game screens, and the skin icons.
#include "ArtOutput.h"

namespace Vesmora {

void MakeUiSprites(ArtOutput& out);

}  // namespace Vesmora
