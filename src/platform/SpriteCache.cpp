#include "platform/SpriteCache.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/FileBytes.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TextureFormat.h"

namespace Vesmora {

namespace {

// Every pixel at full alpha (or no alpha channel at all). A 32-bit picture is read where it
// lies; others are converted first.
bool AllOpaque(SDL_Surface* surface) {
  const SDL_PixelFormat& f = *surface->format;
  if (!f.Amask) return true;
  SDL_Surface* rgba = nullptr;
  if (f.BytesPerPixel != 4) {
    rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
  }
  const SDL_Surface& s = rgba ? *rgba : *surface;
  const Uint32 amask = s.format->Amask;
  if (SDL_MUSTLOCK(&s)) SDL_LockSurface(const_cast<SDL_Surface*>(&s));
  bool opaque = true;
  for (int y = 0; y < s.h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
    for (int x = 0; x < s.w; ++x) {
      if ((row[x] & amask) != amask) {
        opaque = false;
        break;
      }
    }
  }
  if (SDL_MUSTLOCK(&s)) SDL_UnlockSurface(const_cast<SDL_Surface*>(&s));
  if (rgba) SDL_FreeSurface(rgba);
  return opaque;
}

// Where the picture's pixels show (see SpriteExtent), without filtering's bleed.
SpriteExtent Shown(SDL_Surface* surface) {
  SpriteExtent e;
  if (!surface->format->Amask || surface->w <= 0 || surface->h <= 0) return e;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return e;
  const float w = static_cast<float>(rgba->w), h = static_cast<float>(rgba->h);
  int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
  float reach = 0;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    const float v = (static_cast<float>(y) + 0.5f) / h - 0.5f;
    for (int x = 0; x < rgba->w; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      const float u = (static_cast<float>(x) + 0.5f) / w - 0.5f;
      reach = std::max(reach, u * u + v * v);
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  if (x1 < 0) return {0, 0, 0, 0, 0};  // nothing shows
  // Each pixel counted whole: its far edge, and the corner farthest out for the radius.
  e = {static_cast<float>(x0) / w - 0.5f, static_cast<float>(y0) / h - 0.5f, static_cast<float>(x1 + 1) / w - 0.5f,
       static_cast<float>(y1 + 1) / h - 0.5f, std::sqrt(reach) + 0.7072f / std::min(w, h)};
  return e;
}

// The picture at `scale` of its size (bilinear), or null when it is to stay as it is or
// cannot be scaled.
SDL_Surface* Shrunk(SDL_Surface* surface, float scale) {
  if (scale >= 1) return nullptr;
  const int w = std::max(1, static_cast<int>(std::ceil(static_cast<float>(surface->w) * scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(static_cast<float>(surface->h) * scale)));
  if (w >= surface->w && h >= surface->h) return nullptr;
  // The linear stretch takes 32-bit pixels only.
  SDL_Surface* source = surface;
  if (surface->format->BytesPerPixel != 4) {
    source = SDL_ConvertSurfaceFormat(surface, surface->format->Amask ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB888, 0);
    if (!source) return nullptr;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, source->format->format);
  if (out && SDL_SoftStretchLinear(source, nullptr, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  if (source != surface) SDL_FreeSurface(source);
  return out;
}

// The picture in the file at `path`, read whole first (see FileBytes). Null when it is missing
// or cannot be read (SDL_GetError says why).
SDL_Surface* Decoded(const std::string& path) {
  const FileBytes file(path);
  return file.Read() ? IMG_Load_RW(file.Stream(), 1) : nullptr;
}

// The quarter step at or above `detail`, from a quarter to 1.
float ScaleStep(float detail) {
  if (!(detail > 0)) return 1;
  return std::clamp(std::ceil(detail * 4.f - 1e-3f) / 4.f, 0.25f, 1.f);
}

// A texture is made again only for a clearly bigger need, so a node that swells for a moment
// (a tap's punch, a dialog's opening) does not read its picture again.
constexpr float kRemakeAbove = 1.25f;

#if defined(__GLIBC__)
constexpr int kMapThreshold = 256 * 1024;
constexpr int kTrimThreshold = 4 * 1024 * 1024;
#endif

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, Log* log) : renderer_(renderer), log_(log) {
#if defined(__GLIBC__)
  // Decoded pictures are large buffers that live a moment. glibc raises its mapping threshold
  // to the size of each such buffer freed, so later ones come from the heap and their pages stay
  // with the process; a fixed threshold maps every one and hands it back when it is freed.
  // Fixing it also fixes the trim threshold at its 128 KB default, so the heap gave back and
  // took again a frame's worth of small buffers hundreds of times a second; it is set with it,
  // to a few frames' worth.
  mallopt(M_MMAP_THRESHOLD, kMapThreshold);
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
#endif
}

SpriteCache::~SpriteCache() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* SpriteCache::Get(const Sprite& sprite, float detail) {
  auto [it, added] = entries_.try_emplace(sprite.key);
  Entry& e = it->second;
  e.lastFrame = frame_;
  if (!added && e.texture && e.scale < 1 && detail > e.scale * kRemakeAbove) {
    SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    added = true;
  }
  if (e.retry) {
    e.retry = false;
    added = true;
  }
  if (added) {
    e.scale = ScaleStep(detail);
    if (SDL_Surface* surface = Decoded(sprite.path)) {
      e.opaque = AllOpaque(surface);
      e.extent = e.opaque ? SpriteExtent{} : Shown(surface);
      if (SDL_Surface* small = Shrunk(surface, e.scale)) {
        SDL_FreeSurface(surface);  // the full-size pixels go before the texture is made
        surface = small;
      }
      e.texture = MakeTexture(renderer_, surface);
      SDL_FreeSurface(surface);
    }
    if (!e.texture) {
      SDL_RWops* file = SDL_RWFromFile(sprite.path.c_str(), "rb");
      e.missing = !file;
      if (file) SDL_RWclose(file);
      if (log_ && !e.warned)
        log_->Warning("sprite " + sprite.key + (e.missing ? " is not there (yet): " + sprite.path
                                                          : " could not be read from " + sprite.path + ": " + IMG_GetError()) +
                      "; drawn as a plain rectangle");
      e.warned = true;
    }
  }
  return e.texture;
}

void SpriteCache::RetryMissing() {
  for (auto& [key, e] : entries_)
    if (e.missing && !e.texture) e.retry = true;
}

SpriteExtent SpriteCache::Extent(const Sprite& sprite) const {
  auto it = entries_.find(sprite.key);
  if (it == entries_.end() || !it->second.texture || sprite.width <= 0 || sprite.height <= 0) return {};
  // Two texels of the texture drawn, each way: shrinking the picture and drawing it filtered
  // each spread a pixel a texel further.
  const Entry& e = it->second;
  const float bx = 2.f / (static_cast<float>(sprite.width) * e.scale);
  const float by = 2.f / (static_cast<float>(sprite.height) * e.scale);
  SpriteExtent x = e.extent;
  if (x.radius <= 0) return x;
  x.left -= bx, x.right += bx, x.top -= by, x.bottom += by;
  x.radius += std::max(bx, by) * 1.4143f;
  return x;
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
