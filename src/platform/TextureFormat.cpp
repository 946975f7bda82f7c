/*
 * Uploads a surface as a texture, first converting it to RGBA32 when the renderer's name is
 * "opengles2".
 */
#include "platform/TextureFormat.h"

#include <SDL.h>

#include <cstring>

namespace Vesmora {
namespace {

// True when `renderer` is SDL's OpenGL ES 2 one.
bool OneFormatRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "opengles2") == 0;
}

}  // namespace

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  // The null test must come first, since the next one reads the surface's format.
  if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32 || !OneFormatRenderer(renderer))
    return SDL_CreateTextureFromSurface(renderer, surface);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // If the conversion fails, the surface is uploaded in its own format.
  if (!rgba) return SDL_CreateTextureFromSurface(renderer, surface);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, rgba);
  // Only the converted copy is freed.
  SDL_FreeSurface(rgba);
  return texture;
}

}  // namespace Vesmora
