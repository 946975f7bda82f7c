#pragma once
// Text textures of one SDL renderer, rendered with SDL2_ttf at output resolution (so texts
// stay crisp on high-density screens) and cached by text, pixel size, weight and colour.
// A missing font is logged once; then no text is drawn. Textures unused for a while are freed
// (a timer's text changes every second).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/TextFit.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Vesmora {

class FileBytes;
class Log;
struct Color;
enum class TextAlign;

// A ring of `pixels` around every glyph in `color` (none while `pixels` is 0), so a light text
// reads on a light fill.
struct TextOutline {
  float r = 0, g = 0, b = 0;
  int pixels = 0;
};

struct TextTexture {
  SDL_Texture* texture = nullptr;  // null: nothing to draw
  int width = 0;                   // pixels
  int height = 0;
};

class TextCache final {
 public:
  TextCache(SDL_Renderer* renderer, std::string fontPath, Log* log);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Colour alpha is not part of the texture: apply it as alpha modulation.
  // `wrapPixels` > 0 breaks lines at blanks to fit that width; 0 breaks only at newlines.
  TextTexture Get(const std::string& text, int pixelSize, bool bold, Color color, TextAlign align,
                  int wrapPixels = 0, TextOutline outline = {});
  // The size and wrapping at which the text fits a box of that many pixels (see TextFit.h),
  // measured with the game's font and remembered for the next frames.
  FittedText Fit(const std::string& text, int pixelSize, bool bold, int boxWidth, int boxHeight, bool wrap);
  void EndFrame(std::uint64_t keepFrames = 120);
  // Frees every texture the last frame did not draw (the system is short of memory).
  void DropUnshown();
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    TextTexture tex;
    std::uint64_t lastFrame = 0;
  };
  // The font of that weight, set to that size (one font a weight, resized as texts need).
  TTF_Font* Font(int pixelSize, bool bold);
  SDL_Renderer* renderer_;
  std::string fontPath_;
  std::unique_ptr<FileBytes> fontData_;  // the font file, read once; both weights read it
  Log* log_;
  bool ttfReady_ = false;
  bool fontMissing_ = false;
  struct SizedFont {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
  };
  SizedFont fonts_[2];  // regular, bold
  TextExtent Measure(const std::string& text, int pixelSize, bool bold, int wrapPixels);
  std::unordered_map<std::string, Entry> entries_;
  struct FitEntry {
    FittedText fit;
    std::uint64_t lastFrame = 0;
  };
  std::unordered_map<std::string, FitEntry> fits_;
  std::uint64_t frame_ = 0;
};

}  // namespace Vesmora
