// vesmora-artgen ASSETS_DIR [--sheet PNG]: paints every sprite of the game into
// ASSETS_DIR/sprites, writes the tube-skin templates into ASSETS_DIR/templates and the palette
// report beside the ball pictures. Exits non-zero when a file cannot be written or when the
// ball colours come too close together under a simulated colour-vision deficiency.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "AndroidIcon.h"
#include "AppIcon.h"
#include "ArtOutput.h"
#include "BallSkin.h"
#include "BoardPreview.h"
#include "CollectionArt.h"
#include "DailyArt.h"
#include "HomeArt.h"
#include "Palette.h"
#include "SkinIcons.h"
#include "SkinSet.h"
#include "TubeSkin.h"
#include "UiArt.h"
#include "WinArt.h"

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
  // --draft skips the last, slow squeeze of every picture: the same pixels in larger files,
  // for a quick look while painting (commit what a run without it writes).
  const bool draft = argc >= 3 && std::string(argv[argc - 1]) == "--draft";
  if (draft) --argc;
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--sheet")) {
    std::fprintf(stderr, "usage: vesmora-artgen ASSETS_DIR [--sheet CONTACT_SHEET.png] [--draft]\n");
    return 2;
  }
  ArtOutput out(argv[1]);
  out.SetDraft(draft);
  const bool paletteOk = ReportPalette(out);
  MakeBallExtras(out);
  for (int n = 1; n <= kSkinCount; ++n) {
    MakeBallSkin(out, n, BallSkin(n));
    MakeTubeSkin(out, n, TubeSkin(n));
    Canvas bg(1080, 1920);
    PaintBackground(bg, BackgroundSkin(n));
    // Backgrounds are soft gradients: kept at half size (the game draws them at 1080 x 1920),
    // a quarter of the pixels to decode at start-up.
    out.Save(bg.Downscaled(2), "BG/GameBG_" + std::to_string(n), false);
    MakeTubeIcon(out, n);
    MakeBallIcon(out, n);
    MakeBackgroundIcon(out, n);
  }
  for (const ThemeLook& theme : Themes()) {
    MakeThemeIcon(out, theme);
    if (theme.id == 1) continue;  // the default theme shows no picture on the board
    Canvas picture(1080, 1920);
    PaintThemeOverlay(picture, theme.id, theme.color);
    out.Save(picture, "Theme/GameTheme_" + std::to_string(theme.id), false);
  }
  MakeUiSprites(out);
  MakeCollectionSprites(out);
  MakeWinSprites(out);
  MakeDailySprites(out);
  MakeHomeSprites(out);
  const bool iconsOk = MakeAndroidIcons(argv[1]);
  MakeAppIcons(out);
  if (argc == 4) {
    const std::string sheet = argv[3];
    if (!out.SaveContactSheet(sheet, 160)) return 1;
    const std::string stem = sheet.substr(0, sheet.size() - 4);
    PaintBoardPreview().SavePng(stem + "-board.png");
    PaintScreenPreview().Downscaled(2).SavePng(stem + "-screens.png");
  }
  out.Finish();
  std::printf("artgen: %d files, %.1f KB of pictures\n", out.Files(), static_cast<double>(out.Bytes()) / 1024.0);
  SDL_Quit();
  return out.Ok() && paletteOk && iconsOk ? 0 : 1;
}
