// Kel Yorvin: the program's start.

#include "platform/backend/sdl/ProbeWindow.h"

#include <cstdio>

int main() {
  if (!RunProbeWindow("Kel Yorvin", 2000)) {
    std::fprintf(stderr, "Kel Yorvin: cannot open a window on this display\n");
    return 1;
  }
  return 0;
}
