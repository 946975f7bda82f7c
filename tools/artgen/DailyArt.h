#pragma once
// The daily challenge's pictures: the calendar plate, its day cells and marks, the reward boxes
// and their bubble, the reward icons, the light behind won and opened boxes, and the buttons.
#include "ArtOutput.h"

namespace Vesmora {

void MakeDailySprites(ArtOutput& out);

}  // namespace Vesmora
