#pragma once
// The skins of the skinned push buttons: four bands of 25 rows (normal, hot, pressed, disabled).

#include "platform/gdi/Bitmap.h"

// "Images/Button.bmp": 24-bit, 66 x 100, rounded golden faces on the window's grey, which is also
// its top-left (corner key) colour. The caps are the outer 22 columns; the middle 22 tile.
TBitmap PaintButtonSkin();

// "DEFAULT_SKIN": 8-bit, 62 x 100, light grey rounded buttons on RGB 192, 192, 192: a grey outline,
// a black outline when hot, a darker sunken face when pressed, a paler face when disabled.
TBitmap PaintDefaultSkin();
