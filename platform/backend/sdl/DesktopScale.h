#pragma once
// The scale factor the player and the desktop ask for (see ScaleChoice.h), read from the environment
// and, when that says nothing, from the X server's Xft.dpi resource.

#include "platform/backend/ApplicationIdentity.h"

// 1 to 3. Tells on stderr, as the program, when its scale variable was set to something unusable.
int DesktopScale(const TApplicationIdentity& program);
