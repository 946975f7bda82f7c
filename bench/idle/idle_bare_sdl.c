/* The yardstick of the idle benchmark: opens the game's 540 x 960 window with the game's
   renderer flags, presents one frame, then sleeps in SDL_WaitEvent until it is closed or
   signalled, redrawing only when the window asks. The least an SDL2 program that shows a still
   picture can cost. */
#include <SDL.h>
#include <stdio.h>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "idle_bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("Vesmora Puzzle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    fprintf(stderr, "idle_bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    fprintf(stderr, "idle_bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  int redraw = 1;
  for (;;) {
    if (redraw) {
      SDL_SetRenderDrawColor(renderer, 20, 30, 60, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
      redraw = 0;
    }
    SDL_Event e;
    if (!SDL_WaitEvent(&e)) break;
    if (e.type == SDL_QUIT) break;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) redraw = 1;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
