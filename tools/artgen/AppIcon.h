#pragma once
// The web app's icons: the Android launcher's icon (AndroidIcon.h), at the sizes the web app
// manifest names, under sprites/app/, so an installed page looks like the installed app.
namespace Vesmora {

class ArtOutput;

void MakeAppIcons(ArtOutput& out);

}  // namespace Vesmora
