#pragma once
// White pictograms drawn on buttons, as signed distances around the origin (about 80 px across).
#include "Vec2.h"

namespace Vesmora::Icons {

float Undo(Vec2 p);
float Restart(Vec2 p);
float AddTube(Vec2 p);
float Settings(Vec2 p);
float Skins(Vec2 p);   // a painter's palette; its paint dots are coloured separately
float Back(Vec2 p);
float Home(Vec2 p);
float Play(Vec2 p);
float Continue(Vec2 p);
float Film(Vec2 p);
float Hint(Vec2 p);    // a light bulb
float FastForward(Vec2 p);  // two arrowheads pointing right    // a clapper-less film frame with a play mark cut out

}  // namespace Vesmora::Icons
