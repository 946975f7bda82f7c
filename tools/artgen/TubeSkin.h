#pragma once
// A tube skin: sprites GameTube_N/body1..body8 and the template GameTube_N.json, whose root
// holds the eight bodies (child k-1 for capacity k), each with a "select" child marking where
// a lifted ball hovers.
#include "ArtOutput.h"
#include "TubeArt.h"

namespace Vesmora {

void MakeTubeSkin(ArtOutput& out, int skin, const TubeLook& look);

}  // namespace Vesmora
