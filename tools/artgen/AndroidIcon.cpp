#include "AndroidIcon.h"

#include <cstdio>
#include <string>

#include "BallArt.h"
#include "Canvas.h"
#include "Palette.h"
#include "Sdf.h"

namespace Vesmora {

namespace {

// Launcher icons are 48 dp: pixels per density bucket.
struct Density {
  const char* name;
  int pixels;
};
constexpr Density kDensities[] = {{"mdpi", 48}, {"hdpi", 72}, {"xhdpi", 96}, {"xxhdpi", 144}, {"xxxhdpi", 192}};
// Painted once this large and shrunk for each bucket, so small icons stay smooth.
constexpr int kMaster = 768;

}  // namespace

Canvas PaintLauncherIcon() {
  const float s = kMaster;
  Canvas c(kMaster, kMaster);
  const Vec2 centre{s / 2, s / 2};
  // The tile: violet, lighter towards the top, with a soft shadow under it.
  const Vec2 half{s * 0.44f, s * 0.44f};
  Canvas shadow(kMaster, kMaster);
  shadow.Fill([&](Vec2 p) { return Sdf::RoundBox(p - centre - Vec2{0, s * 0.015f}, half, s * 0.12f); },
              Paint{{0, 0, 0}, 0.35f});
  shadow.Blur(kMaster / 96);
  c.Over(shadow);
  const Rgb top = Hex(0x8A6CF0), bottom = Hex(0x5B3FC4);
  c.Fill([&](Vec2 p) { return Sdf::RoundBox(p - centre, half, s * 0.12f); },
         [&](Vec2 p) { return Paint{Mix(top, bottom, p.y / s), 1.0f}; });
  // The tube: a glassy rounded column, open at the top.
  const Vec2 tubeCentre{s / 2, s * 0.54f};
  const Vec2 tubeHalf{s * 0.12f, s * 0.30f};
  c.Fill([&](Vec2 p) { return Sdf::RoundBox(p - tubeCentre, tubeHalf, s * 0.11f); }, Paint{{1, 1, 1}, 0.22f});
  c.Fill([&](Vec2 p) { return Sdf::Ring(Sdf::RoundBox(p - tubeCentre, tubeHalf, s * 0.11f), s * 0.012f); },
         Paint{{1, 1, 1}, 0.85f});
  // Three balls of one colour from the bottom up: a finished tube.
  const BallPalette& palette = BasePalette();
  const float r = s * 0.095f;
  for (int i = 0; i < 3; ++i) {
    const Vec2 at{s / 2, tubeCentre.y + tubeHalf.y - r - s * 0.03f - i * (2 * r + s * 0.01f)};
    PaintBall(c, at, r, palette[0], BallFinish::Glossy);
  }
  return c;
}

bool MakeAndroidIcons(const std::filesystem::path& assets) {
  std::filesystem::path root = std::filesystem::absolute(assets).lexically_normal();
  if (!root.has_filename()) root = root.parent_path();  // "assets/"
  const std::filesystem::path res = root.parent_path() / "android" / "app" / "src" / "main" / "res";
  if (!std::filesystem::is_directory(res.parent_path())) return true;
  const Canvas master = PaintLauncherIcon();
  bool ok = true;
  for (const Density& d : kDensities) {
    const std::filesystem::path dir = res / (std::string("mipmap-") + d.name);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error || !master.Resized(d.pixels, d.pixels).SavePng((dir / "ic_launcher.png").string())) {
      std::fprintf(stderr, "artgen: cannot write the launcher icon in %s\n", dir.string().c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace Vesmora
