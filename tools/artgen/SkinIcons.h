#pragma once
// Skin icons of the bundle ShowIcon (GameTheme_N, GameTube_N, GameBall_N, GameBG_N), about
// 200 px, painted at three times their size and shrunk for clean edges.
#include "ArtOutput.h"
#include "SkinSet.h"

namespace Vesmora {

void MakeThemeIcon(ArtOutput& out, const ThemeLook& theme);
void MakeTubeIcon(ArtOutput& out, int n);
void MakeBallIcon(ArtOutput& out, int n);
void MakeBackgroundIcon(ArtOutput& out, int n);

}  // namespace Vesmora
