// vesmora-artgen ASSETS_DIR [--sheet PNG]: paints every sprite of the game into
// ASSETS_DIR/sprites, writes the tube-skin templates into ASSETS_DIR/templates and the palette
// report beside the ball pictures. Exits non-zero when a file cannot be written or when the
// ball colours come too close together under a simulated colour-vision deficiency.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "ArtOutput.h"
#include "BallSkin.h"
#include "BoardPreview.h"
#include "Palette.h"
#include "TubeSkin.h"

namespace {

using namespace Vesmora;

// Below this CIE76 distance two simulated ball colours count as too close, emblems or not.
constexpr double kMinPaletteDistance = 20.0;

bool ReportPalette(ArtOutput& out) {
  const PaletteCheck check = CheckPalette(BasePalette(), kMinPaletteDistance);
  std::fputs(check.markdown.c_str(), stdout);
  out.WriteText("sprites/gameballs_1/PALETTE.md", check.markdown);
  bool ok = true;
  for (double d : check.minDistance) {
    if (d < kMinPaletteDistance) ok = false;
  }
  if (!ok) std::fprintf(stderr, "artgen: ball colours closer than %.0f under some vision\n", kMinPaletteDistance);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--sheet")) {
    std::fprintf(stderr, "usage: vesmora-artgen ASSETS_DIR [--sheet CONTACT_SHEET.png]\n");
    return 2;
  }
  ArtOutput out(argv[1]);
  const bool paletteOk = ReportPalette(out);
  MakeBallSkin(out, 1, BallFinish::Glossy);
  MakeBallExtras(out);
  MakeTubeSkin(out, 1, TubeLook{TubeStyle::Clear, Hex(0xD8ECFF)});
  if (argc == 4) {
    const std::string sheet = argv[3];
    if (!out.SaveContactSheet(sheet, 160)) return 1;
    PaintBoardPreview().SavePng(sheet.substr(0, sheet.size() - 4) + "-board.png");
  }
  std::printf("artgen: %d files, %.1f KB of pictures\n", out.Files(), static_cast<double>(out.Bytes()) / 1024.0);
  SDL_Quit();
  return out.Ok() && paletteOk ? 0 : 1;
}
