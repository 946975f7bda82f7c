#include "BoardPreview.h"

#include "BallArt.h"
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
    const Vec2 o{30.0f + t * 170.0f, 740.0f - h};
    for (int i = 0; i < caps[t] - (t == 1 ? 2 : 0); ++i) {
      const Vec2 centre{o.x + kTubeWidth * 0.5f, o.y + h - 82.0f - kBallPitch * i};
      if (t == 2 && i == caps[t] - 1) {
        PaintCoverBall(c, centre, kBallRadius);
      } else {
        PaintBall(c, centre, kBallRadius, pal[(t * 5 + i * 7) % 12], BallFinish::Glossy);
      }
    }
    PaintTube(c, o, h, TubeLook{TubeStyle::Clear, Hex(0xD8ECFF)});
  }
  return c;
}

}  // namespace Vesmora
