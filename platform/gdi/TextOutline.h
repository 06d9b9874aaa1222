#pragma once
// The outline of a text as a region, as a window shape made of letters needs it.
//
// The text is laid out with its top-left reference point at (0, 0) and rotated about that point by the
// font's escapement. Glyphs are rendered without anti-aliasing, each pixel whose sample is set becomes
// part of the region. Transparent: the glyphs only. Opaque: the text's background box (the advances by
// the cell height, rotated like the text) as well. Underline and strike-out lines belong to the outline.

#include "platform/gdi/Font.h"
#include "platform/gdi/Region.h"

#include <optional>
#include <string>

// No region (nullopt) when the text is empty or covers no pixel, such as a transparent run of spaces.
std::optional<TRegion> TextOutlineRegion(const std::string& text, const TLogFont& font, TBkMode mode);
