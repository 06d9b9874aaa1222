#pragma once
// The font that caption labels and caption texts draw with: the component's font turned by an angle.

#include "platform/gdi/Font.h"

// The face-name field of a font description holds 31 characters; longer names are cut there.
constexpr std::size_t MaxFaceNameLength = 31;

// font at angle (tenths of a degree, counter-clockwise) for both escapement and orientation; bold
// gives weight 700, anything else 400.
TLogFont RotatedLogFont(const TFont& font, int angle);
