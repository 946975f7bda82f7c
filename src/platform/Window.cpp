#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace Vesmora {
namespace {

// Enough of the window for the player to grab it: a stretch of its title bar on a display.
constexpr int kVisibleEdge = 100;

bool Shown(const WindowPlacement& p) {
  const int displays = SDL_GetNumVideoDisplays();
  for (int d = 0; d < displays; ++d) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(d, &usable) != 0) continue;
    const int left = std::max(p.x, usable.x), right = std::min(p.x + p.width, usable.x + usable.w);
    const bool topInside = p.y >= usable.y && p.y < usable.y + usable.h - kVisibleEdge / 2;
    if (right - left >= kVisibleEdge && topInside) return true;
  }
  return false;
}

// Wayland is reached through a socket in the session's runtime folder (or an absolute
// WAYLAND_DISPLAY). With neither there is none to reach, and probing for it only makes the
// Wayland library print a line of its own: the drivers are tried without it, in SDL's order.
// Only a Linux desktop has these drivers to choose from: a browser page or Android has one
// driver of its own, which the list would leave out.
void SkipUnreachableWayland() {
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER)) return;  // the user chose
  if (std::string_view(SDL_GetPlatform()) != "Linux") return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if ((runtime && *runtime) || (display && display[0] == '/')) return;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen,dummy");
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     std::string& error, const std::optional<WindowPlacement>& placement) {
  SkipUnreachableWayland();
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
  const bool placed = placement && Shown(*placement);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (placed && placement->maximised) flags |= SDL_WINDOW_MAXIMIZED;
  w->window_ = placed ? SDL_CreateWindow(title.c_str(), placement->x, placement->y, placement->width,
                                         placement->height, flags)
                      : SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         width, height, flags);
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
  if (placed) {
    w->normal_ = *placement;
    w->normal_.maximised = false;
  } else {
    w->NoteNormal();
  }
  return w;
}

void Window::NoteNormal() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  SDL_GetWindowPosition(window_, &normal_.x, &normal_.y);
  SDL_GetWindowSize(window_, &normal_.width, &normal_.height);
}

WindowPlacement Window::Placement() {
  NoteNormal();
  WindowPlacement p = normal_;
  p.maximised = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
  return p;
}

Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PixelSize(int& width, int& height) const {
  width = height = 0;
  // Falls back to the window size, which can be smaller than the pixel size on high-density
  // screens.
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &width, &height) == 0) return;
  SDL_GetWindowSize(window_, &width, &height);
}

void Window::ToggleFullscreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!full) NoteNormal();
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

float Window::Dpi(float fallback) const {
  float ddpi = 0;
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  // A negative index means SDL could not tell the display, so the first one is asked.
  if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0)
    return fallback;
  return ddpi;
}

}  // namespace Vesmora
