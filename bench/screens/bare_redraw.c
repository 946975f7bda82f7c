/* The yardstick of bench/screens.sh: a bare SDL2 program that opens the game's 540 x 960
   window with the game's renderer flags and redraws the whole of it at 60 fps: the game's
   background picture stretched over the window and 30 ball sprites moving across it, the
   naive way a screen with a small animation is drawn. With "clear" it only clears and
   presents (the floor of any presented frame). Built for the browser too (bench/web_idle.sh),
   as the yardstick of bench/web_idle.mjs. On the desktop, with a size it opens a window of
   that size, and with a frame count it stops after that many frames and prints their median
   CPU time of all threads (bench/won_screen.sh: what a frame that changes the whole canvas
   costs).
   Usage: bare_redraw ASSET_DIR [clear] [WIDTHxHEIGHT] [FRAMES] */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

static SDL_Renderer* renderer;
static SDL_Texture* bg;
static SDL_Texture* ball;
static int clearOnly;
static Uint64 frame;

/* One frame; 0 once the window is closed. */
static int DrawFrame(void) {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (e.type == SDL_QUIT) return 0;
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
  ++frame;
  return 1;
}

#ifdef __EMSCRIPTEN__
static void BrowserFrame(void) { DrawFrame(); }
#else
static double CpuMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static int Less(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}
#endif

int main(int argc, char** argv) {
  int width = 540, height = 960;
#ifdef __EMSCRIPTEN__
  /* In a page (bench/web_idle.sh): the pictures are packed under /assets, and the browser's
     animation frames pace the loop at the display's 60 fps. */
  const char* assets = "/assets";
  (void)argc;
  (void)argv;
#else
  if (argc < 2) {
    fprintf(stderr, "usage: bare_redraw ASSET_DIR [clear] [WIDTHxHEIGHT] [FRAMES]\n");
    return 2;
  }
  const char* assets = argv[1];
  int frames = 0;
  for (int i = 2; i < argc; ++i) {
    int w = 0, h = 0;
    if (strcmp(argv[i], "clear") == 0)
      clearOnly = 1;
    else if (sscanf(argv[i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
      width = w, height = h;
    else
      frames = atoi(argv[i]);
  }
#endif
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
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    fprintf(stderr, "bare_redraw: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  char path[4096];
  snprintf(path, sizeof path, "%s/sprites/BG/GameBG_1.png", assets);
  bg = IMG_LoadTexture(renderer, path);
  snprintf(path, sizeof path, "%s/sprites/gameballs_1/ball1.png", assets);
  ball = IMG_LoadTexture(renderer, path);
  if (!bg || !ball) {
    fprintf(stderr, "bare_redraw: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetTextureBlendMode(ball, SDL_BLENDMODE_BLEND);
#ifdef __EMSCRIPTEN__
  EM_ASM({ Module.vesmoraStarted = "started"; });  /* the mark bench/web_idle.mjs waits for */
  emscripten_set_main_loop(BrowserFrame, 0, 1);
#else
  const Uint64 freq = SDL_GetPerformanceFrequency();
  double* cpu = frames > 0 ? calloc((size_t)frames, sizeof *cpu) : NULL;
  for (int n = 0; frames <= 0 || n < frames; ++n) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double cpuStart = CpuMs();
    if (!DrawFrame()) {
      frames = n;
      break;
    }
    if (cpu) cpu[n] = CpuMs() - cpuStart;
    /* 60 frames a second, whether or not the server paces the swap. */
    const double left = 1.0 / 60 - (double)(SDL_GetPerformanceCounter() - start) / (double)freq;
    if (left > 0.001) SDL_Delay((Uint32)(left * 1000));
  }
  if (cpu && frames > 0) {
    qsort(cpu, (size_t)frames, sizeof *cpu, Less);
    printf("bare redraw of a %dx%d window: median %.2f ms of CPU of all threads a frame (%d frames)\n", width,
           height, cpu[frames / 2], frames);
  }
  free(cpu);
#endif
  SDL_DestroyTexture(ball);
  SDL_DestroyTexture(bg);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
