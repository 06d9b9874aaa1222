#pragma once
// The scale factor for dense screens, chosen once at start from what the player and the desktop say:
// the program's own variable (1, 2 or 3), else GDK_SCALE (as other desktop programs read it), else the
// X resource Xft.dpi (the nearest whole number to dpi / 96), else 1. Always 1 to 3.

#include <functional>
#include <optional>
#include <string>

constexpr int MaxScale = 3;

struct TScaleChoice {
  int Scale = 1;
  std::string Warning; // why the program's variable was ignored; empty when it was not
};

// The program's variable (its name, for the warning, and its value) and GDK_SCALE (values null when
// unset), and the way to read Xft.dpi, asked only when neither variable decides, since reading it opens
// the display.
TScaleChoice ChooseScale(const std::string& ownVariable, const char* ownScale, const char* gdkScale,
                         const std::function<std::optional<std::string>()>& xftDpi);
