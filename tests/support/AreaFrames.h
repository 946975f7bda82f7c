#pragma once
// Frames drawn by their changed areas beside frames drawn whole, on the software renderer: a
// picture that keeps its pixels stands for a window whose back buffer keeps the last frame
// (see FramePresenter). Header only, so the engine's own tests can use it too.

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/FramePresenter.h"
#include "platform/RenderSettings.h"
#include "platform/SdlRenderer.h"

namespace Vesmora {

// An output that keeps every pixel drawn into it, and counts how frames were shown.
class KeptPicture final : public FramePresenter {
 public:
  struct Shown {
    int whole = 0;
    std::vector<std::vector<SDL_Rect>> areas;
  };
  explicit KeptPicture(Shown& shown) : shown_(shown) {}
  bool KeepsFrame() const override { return true; }
  bool ShowWhole() override {
    ++shown_.whole;
    return true;
  }
  void ShowAreas(const std::vector<SDL_Rect>& areas) override { shown_.areas.push_back(areas); }

 private:
  Shown& shown_;
};

// A picture drawn into frame by frame through a renderer of its own.
struct PictureOutput {
  struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  struct RendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  std::unique_ptr<SDL_Surface, SurfaceFree> surface;
  std::unique_ptr<SDL_Renderer, RendererFree> soft;
  std::unique_ptr<SdlRenderer> renderer;

  // With a presenter the renderer shows frames through it (by areas, for KeptPicture).
  PictureOutput(int w, int h, const RenderSettings& settings, std::unique_ptr<FramePresenter> presenter = nullptr)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
        soft(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {
    if (!soft) return;
    renderer = presenter ? std::make_unique<SdlRenderer>(soft.get(), settings, std::move(presenter))
                         : std::make_unique<SdlRenderer>(soft.get(), settings);
  }
  ~PictureOutput() { renderer.reset(); }
};

// Pixels of `a` that are wrong, as patches: a pixel is wrong when it lies outside the range of
// the pixels around the same place in `b` (two pixels each way) by more than 8 in a channel,
// and it counts when a neighbour is wrong too. The software renderer samples a scaled picture
// cut by a clip up to a pixel off its uncut sampling (it rounds the cut to whole texels), which
// moves a sharp edge by a pixel; a stale, missing or twice-blended piece is a patch far outside
// any such range. The count, and the first in `first`.
inline int WrongPixels(const SDL_Surface& a, const SDL_Surface& b, std::string& first) {
  auto at = [](const SDL_Surface& s, int x, int y) { return static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4; };
  std::vector<char> wrong(static_cast<size_t>(a.w) * static_cast<size_t>(a.h), 0);
  for (int y = 0; y < a.h; ++y) {
    for (int x = 0; x < a.w; ++x) {
      const Uint8* pa = at(a, x, y);
      const Uint8* pb = at(b, x, y);
      bool inside = true;
      for (int c = 0; c < 4 && inside; ++c) inside = std::abs(pa[c] - pb[c]) <= 8;
      if (inside) continue;  // as good as the same: most pixels
      inside = true;
      for (int c = 0; c < 4 && inside; ++c) {
        int lo = 255, hi = 0;
        for (int ny = std::max(0, y - 2); ny <= std::min(b.h - 1, y + 2); ++ny)
          for (int nx = std::max(0, x - 2); nx <= std::min(b.w - 1, x + 2); ++nx) {
            const int v = at(b, nx, ny)[c];
            lo = std::min(lo, v), hi = std::max(hi, v);
          }
        inside = pa[c] >= lo - 8 && pa[c] <= hi + 8;
      }
      wrong[static_cast<size_t>(y) * static_cast<size_t>(a.w) + static_cast<size_t>(x)] = !inside;
    }
  }
  auto isWrong = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < a.w && y < a.h && wrong[static_cast<size_t>(y) * static_cast<size_t>(a.w) + static_cast<size_t>(x)];
  };
  int count = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      if (!isWrong(x, y)) continue;
      bool patch = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) patch = patch || ((dx || dy) && isWrong(x + dx, y + dy));
      if (patch && count++ == 0) first = "first at " + std::to_string(x) + "," + std::to_string(y);
    }
  return count;
}

// The same scene drawn by areas into one picture and whole into another.
class SideBySide {
 public:
  SideBySide(int w, int h, const RenderSettings& settings)
      : kept_(w, h, settings, std::make_unique<KeptPicture>(shown_)), whole_(w, h, settings) {}
  bool Ready() const { return kept_.renderer && whole_.renderer; }
  // Draws the next frame both ways; the wrong pixels of the one drawn by areas (see
  // WrongPixels).
  int Frame(const Node& canvas, std::string& first) {
    kept_.renderer->Present(canvas);
    return Compare(canvas, first);
  }
  // Draws `canvas` whole and compares the picture drawn by areas with it.
  int Compare(const Node& canvas, std::string& first) {
    whole_.renderer->Draw(canvas);
    SDL_RenderFlush(kept_.soft.get());
    SDL_RenderFlush(whole_.soft.get());
    return WrongPixels(*kept_.surface, *whole_.surface, first);
  }
  const KeptPicture::Shown& Shown() const { return shown_; }
  PictureOutput& Kept() { return kept_; }

 private:
  KeptPicture::Shown shown_;
  PictureOutput kept_, whole_;
};

}  // namespace Vesmora
