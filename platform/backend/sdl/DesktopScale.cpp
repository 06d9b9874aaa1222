/*
 * Chooses the scale from the program's own variable, then GDK_SCALE, then the Xft.dpi resource,
 * and prints any warning the choice gives, prefixed with the program's name.
 */
#include "platform/backend/sdl/DesktopScale.h"

#include "platform/backend/ScaleChoice.h"
#include "platform/backend/sdl/DesktopFacts.h"

#include <cstdio>
#include <cstdlib>

int DesktopScale(const TApplicationIdentity& program) {
  const std::string& variable = program.ScaleVariable;
  const TScaleChoice choice =
      ChooseScale(variable, std::getenv(variable.c_str()), std::getenv("GDK_SCALE"), []() {
        // Reading through ReadDesktopFacts keeps the facts, so the backend's TakeDesktopFacts need
        // not reconnect.
        const std::optional<TDesktopFacts> facts = ReadDesktopFacts();
        return facts ? facts->XftDpi : std::nullopt;
      });
  if (!choice.Warning.empty()) std::fprintf(stderr, "%s: %s\n", program.Name.c_str(), choice.Warning.c_str());
  return choice.Scale;
}
