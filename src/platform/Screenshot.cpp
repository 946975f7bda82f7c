/*
 * Draws a node tree into an in-memory surface and writes that surface out as PNG. The surface
 * outlives the renderer, and the renderer outlives the drawer built on it, so both are gone again
 * before the file is written. A step that fails fills `error` and returns false, and the owning
 * pointers free what was made so far.
 */
#include "platform/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "platform/SdlRenderer.h"

namespace Vesmora {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

}  // namespace

bool SaveScreenshot(const Node& canvas, int width, int height, const RenderSettings& settings,
                    const std::string& file, std::string& error) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    error = "screenshot size " + std::to_string(width) + "x" + std::to_string(height) +
            " is out of range";
    return false;
  }
  std::unique_ptr<SDL_Surface, SurfaceFree> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    error = std::string("no picture: ") + SDL_GetError();
    return false;
  }
  {
    std::unique_ptr<SDL_Renderer, RendererFree> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
      error = std::string("no software renderer: ") + SDL_GetError();
      return false;
    }
    SdlRenderer drawer(renderer.get(), settings);
    drawer.Draw(canvas);
    // SDL batches draw commands; flushing carries them out on the surface's pixels before the
    // renderer goes.
    SDL_RenderFlush(renderer.get());
  }
  if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    error = "could not write " + file + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace Vesmora
