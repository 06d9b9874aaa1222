#pragma once
// Text helpers of the standard controls: captions with an accelerator mark ("&" underlines the next
// character, "&&" stands for one "&") and word wrapping within a width.

#include "platform/gdi/Canvas.h"
#include "platform/gdi/Font.h"

#include <optional>
#include <string>
#include <vector>

struct TAccelText {
  std::string Text;                     // what is drawn
  std::optional<std::size_t> Underline; // byte offset in Text of the character drawn underlined
};

TAccelText StripAccelerator(const std::string& caption);
// The character a caption's accelerator stands for (a letter in upper case, UpperLetter), or 0.
char32_t AcceleratorKey(const std::string& caption);

// The size of a caption as drawn: its marks taken out.
TSize AccelTextExtent(const TCanvas& canvas, const std::string& caption);
// Writes a caption with its top-left corner at (x, y) in the canvas's font and text colour.
void DrawAccelText(TCanvas& canvas, int x, int y, const std::string& caption);

// The character height, from the font's own down to minHeight, at which a caption (its marks taken
// out) is at most width pixels wide: a caption of another language keeps to the box drawn for it.
// The font's own height when it fits, and minHeight when nothing larger does.
int FittingHeight(const TLogFont& font, const std::string& caption, int width, int minHeight = 9);

// Splits text into lines no wider than width pixels in font: at line breaks ("\n", "\r\n"), then
// between words; a word wider than the width alone is split between characters. Blanks at the start
// of a paragraph stay; blanks where a line is broken are dropped. A width of 0 or less only splits at
// line breaks.
std::vector<std::string> WrapText(const TLogFont& font, const std::string& text, int width);
