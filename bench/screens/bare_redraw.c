/* The yardstick of bench/screens.sh: a bare SDL2 program that opens the game's 540 x 960
   window with the game's renderer flags and redraws the whole of it at 60 fps: the game's
   background picture stretched over the window and 30 ball sprites moving across it, the
   naive way a screen with a small animation is drawn. With "clear" it only clears and
   presents (the floor of any presented frame). With a size it opens a window of that size;
   with a frame count it stops after that many frames and prints their median CPU time of
   all threads (bench/won_screen.sh: what a frame that changes the whole canvas costs).
   Usage: bare_redraw ASSET_DIR [clear] [WIDTHxHEIGHT] [FRAMES] */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double CpuMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static int Less(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: bare_redraw ASSET_DIR [clear]\n");
    return 2;
  }
  int clearOnly = 0, width = 540, height = 960, frames = 0;
  for (int i = 2; i < argc; ++i) {
    int w = 0, h = 0;
    if (strcmp(argv[i], "clear") == 0)
      clearOnly = 1;
    else if (sscanf(argv[i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
      width = w, height = h;
    else
      frames = atoi(argv[i]);
  }
  double* cpu = frames > 0 ? calloc((size_t)frames, sizeof *cpu) : NULL;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "bare_redraw: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("Vesmora Puzzle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    fprintf(stderr, "bare_redraw: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    fprintf(stderr, "bare_redraw: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  char path[4096];
  snprintf(path, sizeof path, "%s/sprites/BG/GameBG_1.png", argv[1]);
  SDL_Texture* bg = IMG_LoadTexture(renderer, path);
  snprintf(path, sizeof path, "%s/sprites/gameballs_1/ball1.png", argv[1]);
  SDL_Texture* ball = IMG_LoadTexture(renderer, path);
  if (!bg || !ball) {
    fprintf(stderr, "bare_redraw: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetTextureBlendMode(ball, SDL_BLENDMODE_BLEND);
  const Uint64 freq = SDL_GetPerformanceFrequency();
  for (Uint64 frame = 0; frames <= 0 || frame < (Uint64)frames; ++frame) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double cpuStart = CpuMs();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) goto done;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (!clearOnly) {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(renderer, &w, &h);
      SDL_RenderCopy(renderer, bg, NULL, NULL);
      for (int i = 0; i < 30; ++i) {
        const int size = w / 10;
        SDL_Rect dst = {(int)((i % 6) * (w / 6) + (frame * 2 + i * 7) % (w / 6)), (i / 6) * (h / 6) + h / 8,
                        size, size};
        SDL_RenderCopy(renderer, ball, NULL, &dst);
      }
    }
    SDL_RenderPresent(renderer);
    if (cpu) cpu[frame] = CpuMs() - cpuStart;
    /* 60 frames a second, whether or not the server paces the swap. */
    const double left = 1.0 / 60 - (double)(SDL_GetPerformanceCounter() - start) / (double)freq;
    if (left > 0.001) SDL_Delay((Uint32)(left * 1000));
  }
  if (cpu) {
    qsort(cpu, (size_t)frames, sizeof *cpu, Less);
    printf("bare redraw of a %dx%d window: median %.2f ms of CPU of all threads a frame (%d frames)\n", width,
           height, cpu[frames / 2], frames);
    free(cpu);
  }
done:
  SDL_DestroyTexture(ball);
  SDL_DestroyTexture(bg);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
