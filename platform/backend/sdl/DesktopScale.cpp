#include "platform/backend/sdl/DesktopScale.h"

#include "platform/backend/ScaleChoice.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <cstdio>
#include <cstdlib>

namespace {

// The Xft.dpi resource of the display in DISPLAY, as desktops set it for their scale; none without a
// display or the resource. A connection of its own: the backend opens the display later.
std::optional<std::string> XftDpi() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  std::optional<std::string> value;
  if (const char* resources = XResourceManagerString(display)) {
    XrmInitialize();
    if (XrmDatabase database = XrmGetStringDatabase(resources)) {
      char* type = nullptr;
      XrmValue found{};
      if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &found) && found.addr)
        value = std::string(found.addr);
      XrmDestroyDatabase(database);
    }
  }
  XCloseDisplay(display);
  return value;
}

} // namespace

int DesktopScale(const TApplicationIdentity& program) {
  const std::string& variable = program.ScaleVariable;
  const TScaleChoice choice =
      ChooseScale(variable, std::getenv(variable.c_str()), std::getenv("GDK_SCALE"), XftDpi);
  if (!choice.Warning.empty()) std::fprintf(stderr, "%s: %s\n", program.Name.c_str(), choice.Warning.c_str());
  return choice.Scale;
}
