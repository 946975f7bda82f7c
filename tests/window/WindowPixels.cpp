/*
 * Copies the window's pixels back from the X server through Xlib, giving up with an empty result
 * at the first step that fails.
 */
#include "window/WindowPixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace Vesmora {

WindowPixels WindowPixels::Read(SDL_Window* window) {
  WindowPixels p;
  SDL_SysWMinfo wm;
  // SDL compares this version with its own, so it must be set before the query.
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return p;
  Display* display = wm.info.x11.display;
  // Waits until the server has handled the requests already sent on this connection, so the image
  // includes them.
  XSync(display, False);
  XWindowAttributes at;
  if (!XGetWindowAttributes(display, wm.info.x11.window, &at)) return p;
  XImage* image = XGetImage(display, wm.info.x11.window, 0, 0, static_cast<unsigned>(at.width),
                            static_cast<unsigned>(at.height), AllPlanes, ZPixmap);
  if (!image) return p;
  p.w = at.width;
  p.h = at.height;
  p.rgb.reserve(static_cast<size_t>(p.w) * static_cast<size_t>(p.h));
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) p.rgb.push_back(XGetPixel(image, x, y) & 0xFFFFFFul);
  XDestroyImage(image);
  return p;
}

}  // namespace Vesmora
