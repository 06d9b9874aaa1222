#pragma once
// The built-in pictures as bitmaps, for the program to hand to the components that show them.

#include "platform/gdi/Bitmap.h"

#include <string>

// A bitmap resource decoded; an empty bitmap when there is none of that name.
TBitmap ResourceBitmap(const std::string& name);

// The program's icon at a size: the small picture when it fits exactly, else the large one, which
// the drawing stretches; 32 bits a pixel, the fourth byte the opacity. Empty without an icon.
TBitmap ProgramIcon(int width, int height);
