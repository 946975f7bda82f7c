#include "platform/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <iterator>

#include "platform/FileBytes.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/TextureFormat.h"

namespace Vesmora {
namespace {

// Clamping first keeps the cast in range; adding 0.5 rounds to nearest, so 0.5 gives 127.5 + 0.5 =
// 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

int WrappedAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_CENTER;
  }
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath, Log* log)
    : renderer_(renderer), fontPath_(std::move(fontPath)), log_(log) {
  ttfReady_ = TTF_Init() == 0;  // counted: each TTF_Init is matched by a TTF_Quit
  if (!ttfReady_ && log_) log_->Warning(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_)
    if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
  for (SizedFont& f : fonts_)
    if (f.font) TTF_CloseFont(f.font);
  fontData_.reset();  // after the fonts that read it
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
  if (!ttfReady_ || fontMissing_) return nullptr;
  SizedFont& f = fonts_[bold ? 1 : 0];
  if (!f.font) {
    // The file is read whole once and both weights open over it: FreeType reads a font in
    // many small pieces, each of which would otherwise be a read of the file (a call out to
    // JavaScript in a browser).
    if (!fontData_) fontData_ = std::make_unique<FileBytes>(fontPath_);
    SDL_RWops* in = fontData_->Stream();
    f.font = in ? TTF_OpenFontRW(in, 1, pixelSize) : nullptr;
    if (!f.font) {
      fontMissing_ = true;
      if (log_)
        log_->Warning("font " + fontPath_ + " could not be opened (" + (fontData_->Read() ? TTF_GetError() : SDL_GetError()) +
                      "); texts are not drawn");
      return nullptr;
    }
    f.pixelSize = pixelSize;
    if (bold) TTF_SetFontStyle(f.font, TTF_STYLE_BOLD);
#ifdef __EMSCRIPTEN__
    // In a browser glyphs are drawn from their outlines alone: the font's hinting program runs
    // in FreeType's byte-code interpreter for every glyph at every size, which held the first
    // board's one text some 2.5 ms there. At the sizes the screens use the two look alike.
    TTF_SetFontHinting(f.font, TTF_HINTING_NONE);
#endif
  }
  // Texts are rendered once and kept as textures, so resizing the one font costs little; a
  // font for every size the screens use would hold a face and a glyph cache each.
  if (f.pixelSize != pixelSize) {
    if (TTF_SetFontSize(f.font, pixelSize) != 0) {
      if (log_) log_->Warning(std::string("font size ") + std::to_string(pixelSize) + " refused: " + TTF_GetError());
      return nullptr;
    }
    f.pixelSize = pixelSize;
  }
  return f.font;
}

TextExtent TextCache::Measure(const std::string& text, int pixelSize, bool bold, int wrapPixels) {
  TTF_Font* font = Font(std::min(pixelSize, 1000), bold);
  if (!font) return {};
  int w = 0, h = 0;
  if (wrapPixels <= 0 && text.find('\n') == std::string::npos) {
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {};
    return {w, h};
  }
  // Lines broken as the renderer breaks them: measured on the rendered picture itself.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(std::max(wrapPixels, 0)));
  if (!s) return {};
  const TextExtent e{s->w, s->h};
  SDL_FreeSurface(s);
  return e;
}

FittedText TextCache::Fit(const std::string& text, int pixelSize, bool bold, int boxWidth, int boxHeight,
                          bool wrap) {
  std::string key = text;
  key += '\x1f';
  key += std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(boxWidth) + "x" +
         std::to_string(boxHeight) + (wrap ? "w" : "");
  auto found = fits_.find(key);
  if (found != fits_.end()) {
    found->second.lastFrame = frame_;
    return found->second.fit;
  }
  if (!Font(std::min(std::max(pixelSize, 1), 1000), bold)) return FittedText{pixelSize, wrap ? boxWidth : 0};
  const FittedText fit = FitText(text, pixelSize, boxWidth, boxHeight, wrap,
                                 [&](const std::string& t, int size, int wrapPixels) {
                                   return Measure(t, size, bold, wrapPixels);
                                 });
  fits_[key] = FitEntry{fit, frame_};
  return fit;
}

TextTexture TextCache::Get(const std::string& text, int pixelSize, bool bold, Color color,
                           TextAlign align, int wrapPixels, TextOutline outline) {
  if (text.empty() || pixelSize <= 0) return {};
  pixelSize = std::min(pixelSize, 1000);
  const SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), 255};
  std::string key = text;
  key += '\x1f';
  key += std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(c.r) + "," +
         std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(static_cast<int>(align)) + "w" + std::to_string(std::max(wrapPixels, 0));
  if (outline.pixels > 0) {
    key += 'o';
    for (int v : {outline.pixels, int{Channel(outline.r)}, int{Channel(outline.g)}, int{Channel(outline.b)}}) {
      key += std::to_string(v);
      key += ',';
    }
  }
  auto found = entries_.find(key);
  if (found != entries_.end()) {
    found->second.lastFrame = frame_;
    return found->second.tex;
  }
  TTF_Font* font = Font(pixelSize, bold);
  if (!font) return {};
  TTF_SetFontWrappedAlign(font, WrappedAlign(align));
  // Wrap length 0: lines break only at the text's own newlines.
  const Uint32 wrapLength = static_cast<Uint32>(std::max(wrapPixels, 0));
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, wrapLength);
  if (!surface) return {};
  if (outline.pixels > 0) {
    // The ring first (the font's outline mode draws each glyph grown by that much), then the
    // text itself over it, shifted by the ring's width.
    const SDL_Color ring{Channel(outline.r), Channel(outline.g), Channel(outline.b), 255};
    TTF_SetFontOutline(font, outline.pixels);
    SDL_Surface* under = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ring, wrapLength);
    TTF_SetFontOutline(font, 0);
    if (under) {
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
      SDL_Rect at{outline.pixels, outline.pixels, surface->w, surface->h};
      SDL_BlitSurface(surface, nullptr, under, &at);
      SDL_FreeSurface(surface);
      surface = under;
    }
  }
  TextTexture tex;
  tex.texture = MakeTexture(renderer_, surface);
  tex.width = surface->w;
  tex.height = surface->h;
  SDL_FreeSurface(surface);
  if (!tex.texture) return {};
  SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
  entries_[key] = Entry{tex, frame_};
  return tex;
}

void TextCache::EndFrame(std::uint64_t keepFrames) {
  ++frame_;
  for (auto it = fits_.begin(); it != fits_.end();)
    it = frame_ - it->second.lastFrame > keepFrames ? fits_.erase(it) : std::next(it);
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastFrame > keepFrames) {
      SDL_DestroyTexture(it->second.tex.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::DropUnshown() {
  fits_.clear();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.lastFrame + 1 < frame_) {
      SDL_DestroyTexture(it->second.tex.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Vesmora
