/* Opens the same 540 x 960 resizable high-density window as the game, with the same renderer
   flags, presents one cleared frame and exits: the least any SDL2 game must spend before its
   first frame. Built for the browser too (bench/web_start.sh), as the bare page. */
#include <SDL.h>
#include <stdio.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("Vesmora Puzzle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_Log("first frame presented");  /* the mark bench/startup.sh times, as the game logs it */
#ifdef __EMSCRIPTEN__
  /* The mark bench/web_start.mjs reads, as the game's page sets it. */
  EM_ASM({ Module.vesmoraFirstFrame = performance.now(); });
#endif
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
