#pragma once
// The home screen's buttons and the pictures of its dialogs: settings switches, rating stars,
// wide buttons, the shop's goods, the coins-by-ad and ad-removal offers, the update prompt.
#include "ArtOutput.h"

namespace Vesmora {

void MakeHomeSprites(ArtOutput& out);

}  // namespace Vesmora
