#pragma once
// The skin screens (plate, ribbon, tabs, cells, lock, in-use mark, unlock buttons, the turning
// star of the skin dialog) and the tutorial's finger and step bubble.
#include "ArtOutput.h"

namespace Vesmora {

void MakeCollectionSprites(ArtOutput& out);

}  // namespace Vesmora
