// The floor of the cost benchmark: an empty SDL window of 720 x 1280 that presents 30 frames per
// second, paced the way the game paces itself. Runs until closed or sent SIGTERM; with
// LUDO_REPORT_FIRST_FRAME set it reports when its first frame was presented.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "floor_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280, SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "floor_window: %s\n", SDL_GetError());
    return 1;
  }
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  auto clock = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency; };
  double next = 0;
  bool first = true;
  for (bool running = true; running;) {
    for (double now = clock(); now < next; now = clock())
      SDL_Delay(static_cast<Uint32>(std::max(1.0, std::floor((next - now) * 1000.0))));
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) running = false;
    SDL_SetRenderDrawColor(renderer, 24, 36, 56, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (first && SDL_getenv("LUDO_REPORT_FIRST_FRAME")) {
      timespec ts{};
      clock_gettime(CLOCK_MONOTONIC, &ts);
      std::fprintf(stderr, "first-frame-monotonic-ns %lld\n",
                   static_cast<long long>(ts.tv_sec) * 1000000000LL + static_cast<long long>(ts.tv_nsec));
      std::fflush(stderr);
    }
    first = false;
    next += 1.0 / 30.0;
    if (next < clock()) next = clock() + 1.0 / 30.0;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
