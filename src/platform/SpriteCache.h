#pragma once
// Sprite textures of one SDL renderer, decoded from their PNG files on first draw and cached
// by sprite key. A picture that cannot be read is logged once and drawn as a plain rectangle;
// textures unused for a while are freed, so closed screens give their memory back.
//
// A picture's texture holds no more pixels than the output shows of it at rest (in quarter
// steps of the picture's own size): a full-screen picture made for the 1080-wide canvas takes
// a quarter of the memory in a 540-wide window. A draw that needs more detail (a bigger
// window, a node shown larger) makes the texture again at the size it needs.

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Vesmora {

class Log;
struct Sprite;

// Where a picture has pixels that show (alpha above 0), drawn stretched over a quad of size
// 1 x 1 centred on 0 (x right, y down): a box, and a radius about the centre that holds them
// (a ray burst is round however it turns). Linear filtering's bleed is included.
struct SpriteExtent {
  float left = -0.5f, top = -0.5f, right = 0.5f, bottom = 0.5f;
  float radius = 0.7072f;
};

class SpriteCache final {
 public:
  SpriteCache(SDL_Renderer* renderer, Log* log);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // Null when the picture cannot be read. `detail`: output pixels per picture pixel the draw
  // needs (1 or more: the whole picture).
  SDL_Texture* Get(const Sprite& sprite, float detail = 1);
  // Whether every pixel of the picture is opaque (it can then be copied without blending).
  bool IsOpaque(const Sprite& sprite) const;
  // Where its pixels show; the whole quad until it is decoded.
  SpriteExtent Extent(const Sprite& sprite) const;
  // Frees textures not drawn in the last `keepFrames` frames.
  void EndFrame(std::uint64_t keepFrames = 600);
  // Frees every texture the last frame did not draw (the system is short of memory).
  void DropUnshown();
  // Pictures whose file was not there are looked for again at their next draw (files that
  // arrive later: a browser's second download).
  void RetryMissing();
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    bool missing = false;  // no file: it may yet arrive
    bool retry = false;    // read it again at the next draw
    bool warned = false;
    float scale = 1;  // of the picture's size
    SpriteExtent extent;  // without the bleed
    std::uint64_t lastFrame = 0;
  };
  SDL_Renderer* renderer_;
  Log* log_;
  std::unordered_map<std::string, Entry> entries_;
  std::uint64_t frame_ = 0;
};

}  // namespace Vesmora
