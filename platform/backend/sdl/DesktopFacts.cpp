/*
 * Reads three facts over a short X connection of its own: whether a compositor runs, the visual
 * with opacity, and the Xft.dpi resource. The result is held in one function-local static.
 * ReadDesktopFacts overwrites it, and TakeDesktopFacts empties it by swapping.
 */
#include "platform/backend/sdl/DesktopFacts.h"

#include "platform/backend/sdl/X11Desktop.h"

#include <X11/Xresource.h>

namespace {

// Gives nullopt when the server has no resource string or the string has no Xft.dpi entry.
std::optional<std::string> XftDpi(Display* display) {
  const char* resources = XResourceManagerString(display);
  if (!resources) return std::nullopt;
  std::optional<std::string> value;
  XrmInitialize();
  if (XrmDatabase database = XrmGetStringDatabase(resources)) {
    char* type = nullptr;
    XrmValue found{};
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &found) && found.addr)
      value = std::string(found.addr);
    XrmDestroyDatabase(database);
  }
  return value;
}

std::optional<TDesktopFacts>& Kept() {
  static std::optional<TDesktopFacts> kept;
  return kept;
}

std::optional<TDesktopFacts> ReadFacts() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  TDesktopFacts facts;
  facts.Compositor = x11desktop::HasCompositor(display);
  facts.TransparentVisual = x11desktop::TransparentVisual(display);
  facts.XftDpi = XftDpi(display);
  XCloseDisplay(display);
  return facts;
}

} // namespace

std::optional<TDesktopFacts> ReadDesktopFacts() {
  Kept() = ReadFacts();
  return Kept();
}

std::optional<TDesktopFacts> TakeDesktopFacts() {
  std::optional<TDesktopFacts> facts;
  facts.swap(Kept());
  // The swap leaves nothing kept, so a second take, or one after a read that found no display,
  // reads afresh.
  return facts ? facts : ReadFacts();
}
