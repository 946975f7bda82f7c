#pragma once
// Shows what the renderer drew in its output: the whole frame, or where the output keeps the
// last frame shown (its back buffer is left as it was), only the areas that changed. Where no
// such output is known (another platform, EGL, a browser, a software renderer) every frame is
// shown whole, the ordinary way, and nothing is kept.

#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Rect;

namespace Vesmora {

class FramePresenter {
 public:
  virtual ~FramePresenter() = default;
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  // The best way to show frames of `renderer` (a partial one where the window's context
  // offers it, see SubBufferPresenter); never null.
  static std::unique_ptr<FramePresenter> For(SDL_Renderer* renderer);

  // Whether the output still holds every pixel of the frames shown so far, so the next frame
  // need only draw and show what changed. Ask before each frame: it may stop holding.
  virtual bool KeepsFrame() const { return false; }
  // Shows the whole frame drawn; false when the output first had to take a new size (the
  // window was resized) and the frame, drawn at the old one, must be drawn again and shown.
  virtual bool ShowWhole() = 0;
  // Shows `areas` (output pixels, top left origin) of the frame drawn and leaves the rest
  // of the output as it was. Only called while KeepsFrame().
  virtual void ShowAreas(const std::vector<SDL_Rect>& areas) = 0;

 protected:
  FramePresenter() = default;
};

}  // namespace Vesmora
