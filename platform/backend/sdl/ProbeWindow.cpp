/*
 * Starts SDL video, shows one grey window, and handles events until the time runs out or a quit
 * arrives.
 */
#include "platform/backend/sdl/ProbeWindow.h"

#include <SDL.h>

bool RunProbeWindow(const char* title, uint32_t milliseconds) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    return false;
  SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 538, 279, 0);
  if (!window) {
    SDL_Quit();
    return false;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 192, 192, 192));
  SDL_UpdateWindowSurface(window);

  const uint32_t end = SDL_GetTicks() + milliseconds;
  bool open = true;
  // The signed difference stays right across the 32-bit tick wrap: with end 5 and now 0xFFFFFFF0,
  // it gives -21, so the loop keeps waiting.
  while (open && static_cast<int32_t>(SDL_GetTicks() - end) < 0) {
    SDL_Event event;
    // The 50 ms timeout re-checks the deadline even when no event comes.
    if (SDL_WaitEventTimeout(&event, 50) && event.type == SDL_QUIT)
      open = false;
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return true;
}
