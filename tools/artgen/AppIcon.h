#pragma once
// The game's own icon, as an installed web app shows it on a home screen: the skin icons'
// three glossy balls on the violet backdrop, full bleed (the launcher rounds or masks the
// square itself), the balls inside the middle 80% that every mask keeps. Written at the sizes
// the web app manifest names, under sprites/app/.
namespace Vesmora {

class ArtOutput;

void MakeAppIcons(ArtOutput& out);

}  // namespace Vesmora
