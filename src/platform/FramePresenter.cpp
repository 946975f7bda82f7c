/*
 * Chooses how frames reach the window: partial presenting when it opens for this renderer,
 * otherwise presenting the whole output each time.
 */
#include "platform/FramePresenter.h"

#include <SDL.h>

#include "platform/SubBufferPresenter.h"

namespace Vesmora {
namespace {

// SDL_RenderPresent: the back buffer is undefined afterwards, so nothing is kept.
class WholePresenter final : public FramePresenter {
 public:
  explicit WholePresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
  bool ShowWhole() override {
    SDL_RenderPresent(renderer_);
    return true;
  }
  // KeepsFrame stays false here, so a caller keeping to the contract does not get here.
  void ShowAreas(const std::vector<SDL_Rect>&) override { SDL_RenderPresent(renderer_); }

 private:
  SDL_Renderer* renderer_;
};

}  // namespace

std::unique_ptr<FramePresenter> FramePresenter::For(SDL_Renderer* renderer) {
  if (auto partial = SubBufferPresenter::Open(renderer)) return partial;
  return std::make_unique<WholePresenter>(renderer);
}

}  // namespace Vesmora
