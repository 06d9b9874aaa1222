/*
 * Opens its own X connection at construction and closes it in TConnection's destructor; a failed
 * open leaves Server null, so Opened is false and Pixel gives clNone.
 */
#include "backend/xvfb/ScreenReader.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

struct TScreenReader::TConnection {
  Display* Server = XOpenDisplay(nullptr);
  ~TConnection() {
    if (Server) XCloseDisplay(Server);
  }
};

TScreenReader::TScreenReader() : FConnection(std::make_unique<TConnection>()) {}
TScreenReader::~TScreenReader() = default;

bool TScreenReader::Opened() const {
  return FConnection->Server != nullptr;
}

TColor TScreenReader::Pixel(TPoint at) const {
  Display* display = FConnection->Server;
  if (!display) return clNone;
  XImage* image = XGetImage(display, DefaultRootWindow(display), at.X, at.Y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return clNone;
  const unsigned long p = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  // Bits 16 to 23 become red, 8 to 15 green and 0 to 7 blue.
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}
