#pragma once
// What the program asks of the X server before its first window, over a short connection of its own:
// whether a compositor runs and its visual with opacity (for the windows), and the Xft.dpi resource
// (for the scale). Opening a connection means waiting on the server, so the facts read for the scale
// are kept for the backend that starts next, which takes them instead of opening another.

#include <X11/Xlib.h>
#include <optional>
#include <string>

struct TDesktopFacts {
  bool Compositor = false;        // a compositing manager runs on the default screen
  VisualID TransparentVisual = 0; // 32-bit with an opacity byte; 0 when the screen has none
  std::optional<std::string> XftDpi;
};

// Reads the facts from the display in DISPLAY, and keeps them for TakeDesktopFacts; none without a
// display.
std::optional<TDesktopFacts> ReadDesktopFacts();
// The facts ReadDesktopFacts kept, once; after that, or when none were kept, facts read afresh.
std::optional<TDesktopFacts> TakeDesktopFacts();
