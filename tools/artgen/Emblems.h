#pragma once
// The small shape each ball colour carries, so colours stay apart by shape as well.
#include "Palette.h"
#include "Vec2.h"

namespace Vesmora {

// Signed distance to emblem `e` of about `size` pixels across, centred on the origin.
float EmblemShape(Emblem e, Vec2 p, float size);

}  // namespace Vesmora
