#pragma once
// The Android app's launcher icon: one tube of sorted balls on a rounded tile, written as
// res/mipmap-<density>/ic_launcher.png for every density the launcher picks from.
#include <filesystem>

#include "Canvas.h"

namespace Vesmora {

// Writes the icons into the app's res/ folder beside `assets` (android/app/src/main/res of the
// same checkout); false, with a message, when a file cannot be written. Nothing is written
// when the checkout has no app.
bool MakeAndroidIcons(const std::filesystem::path& assets);
// The icon itself, large (768 pixels square), for other launchers to shrink (the web app's).
Canvas PaintLauncherIcon();

}  // namespace Vesmora
