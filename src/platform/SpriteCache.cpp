#include "platform/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace Vesmora {

SpriteCache::SpriteCache(SDL_Renderer* renderer, Log* log) : renderer_(renderer), log_(log) {}

SpriteCache::~SpriteCache() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* SpriteCache::Get(const Sprite& sprite) {
  auto [it, added] = entries_.try_emplace(sprite.key);
  it->second.lastFrame = frame_;
  if (added) {
    it->second.texture = IMG_LoadTexture(renderer_, sprite.path.c_str());
    if (!it->second.texture && log_)
      log_->Warning("sprite " + sprite.key + " could not be read from " + sprite.path + ": " +
                    IMG_GetError() + "; drawn as a plain rectangle");
  }
  return it->second.texture;
}

void SpriteCache::EndFrame(std::uint64_t keepFrames) {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Failed entries stay, so a broken picture is logged once, not once a frame.
    if (it->second.texture && frame_ - it->second.lastFrame > keepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Vesmora
