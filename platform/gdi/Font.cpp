/*
 * Holds a TFont's attributes: each setter stores a differing value and calls OnChange, Assign
 * copies everything and notifies once, LogFont builds the drawing description, and the free
 * functions measure by laying text out with TTextLayout.
 */
#include "platform/gdi/Font.h"

#include "platform/gdi/FontEngine.h"

#include <cmath>

void TFont::CopyAttributes(const TFont& other) {
  FName = other.FName;
  FHeight = other.FHeight;
  FStyle = other.FStyle;
  FColor = other.FColor;
  FPitch = other.FPitch;
  FCharset = other.FCharset;
}

void TFont::Assign(const TFont& source) {
  // Assigning a font to itself skips the copy but still sends the notice.
  if (&source != this) CopyAttributes(source);
  Changed();
}

void TFont::Changed() {
  if (OnChange) OnChange();
}

bool TFont::SameAttributes(const TFont& other) const {
  return FName == other.FName && FHeight == other.FHeight && FStyle == other.FStyle &&
         FColor == other.FColor && FPitch == other.FPitch && FCharset == other.FCharset;
}

void TFont::SetName(const std::string& name) {
  if (name == FName) return;
  FName = name;
  Changed();
}

void TFont::SetHeight(int height) {
  if (height == FHeight) return;
  FHeight = height;
  Changed();
}

int TFont::Size() const {
  // The character height (negative) becomes points at 96 pixels per inch: height -11 gives -11 ·
  // 72 / 96 = -8.25, rounded to -8, negated to 8.
  return -static_cast<int>(std::lround(static_cast<double>(FHeight) * 72 / ScreenPixelsPerInch));
}

void TFont::SetSize(int points) {
  // Points 8 give 8 · 96 / 72 ≈ 10.67, rounded to 11, stored as height -11.
  SetHeight(-static_cast<int>(std::lround(static_cast<double>(points) * ScreenPixelsPerInch / 72)));
}

void TFont::SetStyle(TFontStyles style) {
  if (style == FStyle) return;
  FStyle = style;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == FColor) return;
  FColor = color;
  Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
  if (pitch == FPitch) return;
  FPitch = pitch;
  Changed();
}

void TFont::SetCharset(uint8_t charset) {
  if (charset == FCharset) return;
  FCharset = charset;
  Changed();
}

TLogFont TFont::LogFont(int escapement, int weight) const {
  TLogFont f;
  f.Height = FHeight;
  f.Escapement = escapement;
  // A negative weight means the style decides.
  f.Weight = weight >= 0 ? weight : (FStyle & fsBold ? FW_BOLD : FW_NORMAL);
  f.Italic = FStyle & fsItalic;
  f.Underline = FStyle & fsUnderline;
  f.StrikeOut = FStyle & fsStrikeOut;
  f.CharSet = FCharset;
  f.Pitch = FPitch;
  f.FaceName = FName;
  return f;
}

TTextMetric GetTextMetrics(const TLogFont& font) {
  // Empty text yields the face's metrics alone.
  return TTextLayout(font, "").Metric();
}

TSize GetTextExtent(const TLogFont& font, const std::string& text) {
  const TTextLayout layout(font, text);
  return {layout.Width(), layout.Metric().Height};
}
