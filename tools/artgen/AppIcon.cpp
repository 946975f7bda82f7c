#include "AppIcon.h"

#include <string>

#include "ArtOutput.h"
#include "BallSkin.h"
#include "Palette.h"

namespace Vesmora {

namespace {
constexpr int kPainted = 1024;           // painted at this size, then shrunk
constexpr int kSizes[] = {192, 512};     // what the manifest lists
}  // namespace

void MakeAppIcons(ArtOutput& out) {
  Canvas c(kPainted, kPainted);
  const Rgb top = Hex(0x4A3C9A), bottom = Hex(0x1C2146);
  c.Fill([](Vec2) { return -1.0f; }, [&](Vec2 p) { return Paint{Mix(top, bottom, p.y / kPainted), 1.0f}; });
  // The trio's radius is that of one ball: three of them span about five radii.
  PaintBallTrio(c, {kPainted * 0.5f, kPainted * 0.5f}, kPainted * 0.13f, BallFinish::Glossy);
  for (int size : kSizes) out.Save(c.Resized(size, size), "app/icon_" + std::to_string(size));
}

}  // namespace Vesmora
