#pragma once
// The renderer of headless runs: draws nothing, counts frames and reports the letterbox of
// the screen the game believes it has, so taps map exactly as they would in a window.

#include "platform/Renderer.h"

namespace Vesmora {

class NullRenderer final : public Renderer {
 public:
  NullRenderer(int screenWidth, int screenHeight);

  void Present(const Node& canvas) override;
  Letterbox View() const override { return view_; }
  long FramesPresented() const override { return frames_; }

 private:
  Letterbox view_;
  long frames_ = 0;
};

}  // namespace Vesmora
