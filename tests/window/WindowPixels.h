#pragma once
// What the X server shows in an SDL window now: its pixels as 0xRRGGBB, row by row (X's own
// headers stay in the .cpp: their macros clash with the test framework's names).

#include <vector>

struct SDL_Window;

namespace Vesmora {

struct WindowPixels {
  int w = 0, h = 0;
  std::vector<unsigned long> rgb;  // empty when the window could not be read
  static WindowPixels Read(SDL_Window* window);
};

}  // namespace Vesmora
