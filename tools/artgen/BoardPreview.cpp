/*
 * Builds two pictures for judging by eye: a row of five tubes with balls, and a grid of whole
 * screens. On the board each tube is painted after its balls, so that it lies over them.
 */
#include "BoardPreview.h"

#include "BackgroundArt.h"
#include "BallArt.h"
#include "SkinSet.h"
#include "BallSkin.h"
#include "Palette.h"
#include "TubeArt.h"

namespace Vesmora {

Canvas PaintBoardPreview() {
  Canvas c(900, 760);
  c.Fill([](Vec2) { return -1.0f; }, [](Vec2 p) {
    return Paint{Mix(Hex(0x1B2350), Hex(0x2B1847), p.y / 760.0f), 1.0f};
  });
  const BallPalette& pal = BasePalette();
  const int caps[] = {4, 4, 4, 5, 6};
  for (int t = 0; t < 5; ++t) {
    const int h = TubeHeight(caps[t]);
    // Measuring up from 740 stands tubes of different heights on one common floor.
    const Vec2 o{30.0f + t * 170.0f, 740.0f - h};
    for (int i = 0; i < caps[t] - (t == 1 ? 2 : 0); ++i) {
      const Vec2 centre{o.x + kTubeWidth * 0.5f, o.y + h - 82.0f - kBallPitch * i};
      if (t == 2 && i == caps[t] - 1) {
        PaintCoverBall(c, centre, kBallRadius);
      } else {
        // Steps of 7 modulo 12 do not repeat a colour within a tube: the second tube starts 5, 0.
        PaintBall(c, centre, kBallRadius, pal[(t * 5 + i * 7) % 12], BallFinish::Glossy);
      }
    }
    PaintTube(c, o, h, TubeLook{TubeStyle::Clear, Hex(0xD8ECFF)});
  }
  return c;
}

Canvas PaintScreenPreview() {
  const int w = 540;
  const int h = 960;
  Canvas sheet(w * 6, h * 2);
  for (int i = 0; i < 12; ++i) {
    Canvas screen(w, h);
    if (i < kSkinCount) {
      PaintBackground(screen, BackgroundSkin(i + 1));
    } else if (i - kSkinCount + 1 < static_cast<int>(Themes().size())) {
      // The first theme is skipped: the cell after the last background shows index 1.
      const ThemeLook& theme = Themes()[i - kSkinCount + 1];
      PaintBackground(screen, BackgroundSkin(1));
      // Painted at twice the cell's size in both directions, then halved to fit it.
      Canvas overlay(1080, 1920);
      PaintThemeOverlay(overlay, theme.id, theme.color);
      screen.Over(overlay.Downscaled(2));
    }
    sheet.Over(screen, (i % 6) * w, (i / 6) * h);
  }
  return sheet;
}

}  // namespace Vesmora
