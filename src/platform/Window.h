#pragma once
// The desktop window: SDL's video subsystem, a resizable high-density window and its
// accelerated renderer (vsync), owned together and released in reverse order.

#include <memory>
#include <string>

#include "platform/WindowPlacement.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Vesmora {

class Window final {
 public:
  // Null, with the reason in `error`, when there is no display or no renderer. With a
  // placement the window opens where it says, unless no display shows enough of it there
  // (a screen unplugged since): then at `width` x `height` in the middle.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                      std::string& error, const std::optional<WindowPlacement>& placement = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Handle() const { return window_; }
  SDL_Renderer* GetRenderer() const { return renderer_; }
  // Drawable size in pixels (larger than the window size on a high-density screen).
  void PixelSize(int& width, int& height) const;
  // Where the window is now, to open it there next time; full screen or maximised, the size
  // and place it had before.
  WindowPlacement Placement();
  // Full screen on the window's display (at the desktop's resolution), or back to the window.
  void ToggleFullscreen();
  // The display's diagonal dots per inch, or `fallback` when SDL does not know it.
  float Dpi(float fallback) const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  WindowPlacement normal_;  // the last size and place neither maximised nor full screen
  void NoteNormal();
};

}  // namespace Vesmora
