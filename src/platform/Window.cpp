#include "platform/Window.h"

#include <SDL.h>

namespace Vesmora {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to drivers that draw into memory: a window there is one
  // nobody sees, so it counts as no display at all.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if (name == "offscreen" || name == "dummy") {
    error = "the video driver \"" + name + "\" shows nothing";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    error = SDL_GetError();
    return nullptr;  // the destructor leaves the video subsystem
  }
  w->renderer_ = SDL_CreateRenderer(w->window_, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  return w;
}

Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PixelSize(int& width, int& height) const {
  width = height = 0;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &width, &height) == 0) return;
  SDL_GetWindowSize(window_, &width, &height);
}

void Window::ToggleFullscreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

float Window::Dpi(float fallback) const {
  float ddpi = 0;
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0)
    return fallback;
  return ddpi;
}

}  // namespace Vesmora
