/*
 * Paints the launcher icon once and saves a shrunk copy for each listed size, 192 as app/icon_192
 * for example.
 */
#include "AppIcon.h"

#include <string>

#include "AndroidIcon.h"
#include "ArtOutput.h"

namespace Vesmora {

namespace {
constexpr int kSizes[] = {192, 512};  // what web/manifest.webmanifest lists
}  // namespace

void MakeAppIcons(ArtOutput& out) {
  const Canvas master = PaintLauncherIcon();
  for (int size : kSizes) out.Save(master.Resized(size, size), "app/icon_" + std::to_string(size));
}

}  // namespace Vesmora
