#pragma once
// Shows frames of an OpenGL SDL_Renderer in an X11 window through GLX_MESA_copy_sub_buffer
// (Mesa's GLX, on software and hardware drivers alike): it copies a rectangle of the back
// buffer to the window and leaves the back buffer as it was, so the back buffer always holds
// the last frame shown and the next frame need only draw what changed. There is no swap, so
// nothing waits for vsync: the frame loop paces itself.

#include <memory>
#include <vector>

#include "platform/FramePresenter.h"

namespace Vesmora {

class SubBufferPresenter final : public FramePresenter {
 public:
  // Null unless `renderer` is SDL's OpenGL renderer drawing through a GLX context (not EGL,
  // which SDL may use on X11 too) on an X11 window whose GLX offers the extension.
  static std::unique_ptr<SubBufferPresenter> Open(SDL_Renderer* renderer);
  ~SubBufferPresenter() override;

  // Not after the window took a new size: the back buffer still has the old one.
  bool KeepsFrame() const override { return keeps_ && OutputSize() == shownSize_; }
  // Copies the whole back buffer, so it stays the last frame shown. After a resize it swaps
  // instead (only a swap gives the back buffer the window's new size) and answers false.
  bool ShowWhole() override;
  void ShowAreas(const std::vector<SDL_Rect>& areas) override;

 private:
  struct Glx;
  explicit SubBufferPresenter(SDL_Renderer* renderer, std::unique_ptr<Glx> glx);
  // Whether our context is still the current one (SDL makes it current as it draws).
  bool Current() const;
  struct Size {
    int w = 0, h = 0;
    friend bool operator==(const Size&, const Size&) = default;
  };
  Size OutputSize() const;
  void Copy(int x, int y, int w, int h, int outputHeight);
  void Show(const std::vector<SDL_Rect>& areas);
  SDL_Renderer* renderer_;
  std::unique_ptr<Glx> glx_;
  bool keeps_ = true;
  Size shownSize_;  // the back buffer's size: the output's when it was last swapped
};

}  // namespace Vesmora
