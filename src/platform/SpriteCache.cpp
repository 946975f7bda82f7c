#include "platform/SpriteCache.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace Vesmora {

namespace {
// Every pixel at full alpha (or no alpha channel at all).
bool AllOpaque(SDL_Surface* surface) {
  if (!surface->format->Amask) return true;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  bool opaque = true;
  for (int y = 0; y < rgba->h && opaque; ++y) {
    const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      if (row[x * 4 + 3] != 255) {
        opaque = false;
        break;
      }
    }
  }
  SDL_FreeSurface(rgba);
  return opaque;
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, Log* log) : renderer_(renderer), log_(log) {}

SpriteCache::~SpriteCache() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* SpriteCache::Get(const Sprite& sprite) {
  auto [it, added] = entries_.try_emplace(sprite.key);
  it->second.lastFrame = frame_;
  if (added) {
    if (SDL_Surface* surface = IMG_Load(sprite.path.c_str())) {
      it->second.opaque = AllOpaque(surface);
      it->second.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      SDL_FreeSurface(surface);
    }
    if (!it->second.texture && log_)
      log_->Warning("sprite " + sprite.key + " could not be read from " + sprite.path + ": " +
                    IMG_GetError() + "; drawn as a plain rectangle");
  }
  return it->second.texture;
}

bool SpriteCache::IsOpaque(const Sprite& sprite) const {
  auto it = entries_.find(sprite.key);
  return it != entries_.end() && it->second.opaque;
}

void SpriteCache::EndFrame(std::uint64_t keepFrames) {
  ++frame_;
  bool freed = false;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Failed entries stay, so a broken picture is logged once, not once a frame.
    if (it->second.texture && frame_ - it->second.lastFrame > keepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
      freed = true;
    } else {
      ++it;
    }
  }
  // The pictures of a closed screen went: give their memory back to the system rather than
  // keep it in the allocator for a screen that may not come again.
#if defined(__GLIBC__)
  if (freed) malloc_trim(0);
#else
  (void)freed;
#endif
}

void SpriteCache::DropUnshown() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.texture && it->second.lastFrame + 1 < frame_) {
      SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Vesmora
