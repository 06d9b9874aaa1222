#pragma once
// Fonts. TLogFont describes a font the way drawing code asks for one (height, escapement, weight,
// style, face name); TFont is the font object that components own and publish, with a change notice.
//
// Heights are in pixels: below 0 the character height (the em size, without the internal leading),
// above 0 the cell height (ascent plus descent), 0 the default height. Faces are looked up with
// fontconfig and drawn with FreeType: "Times New Roman" gets its metric twin from fonts-liberation,
// "MS Sans Serif" a sans-serif face, and a face that is not installed falls back to a sans-serif face.
// A font never fails to load.

#include "platform/gdi/Color.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>

// The screen's resolution as the game assumes it: a point is 96/72 pixels.
constexpr int ScreenPixelsPerInch = 96;

constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t DEFAULT_CHARSET = 1;

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

enum class TFontPitch : uint8_t { fpDefault = 0, fpFixed = 1, fpVariable = 2 };

// Background of drawn text: left as it is, or filled with the background colour first.
enum class TBkMode { Transparent, Opaque };

struct TLogFont {
  int Height = -11;
  int Escapement = 0;     // tenths of a degree, counter-clockwise, about the text's top-left reference point
  int Weight = FW_NORMAL; // 0..1000; 0 means normal
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  uint8_t CharSet = DEFAULT_CHARSET; // kept for the game; lookup goes by face name only
  TFontPitch Pitch = TFontPitch::fpDefault;
  std::string FaceName = "MS Sans Serif";
  bool operator==(const TLogFont&) const = default;
};

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t; // a set of TFontStyle bits

class TFont {
public:
  TFont() = default;
  // A copy takes the attributes only; the change notice stays with its own object.
  TFont(const TFont& other) { CopyAttributes(other); }
  TFont& operator=(const TFont& other) {
    Assign(other);
    return *this;
  }

  // Copies every attribute of source and sends one change notice.
  void Assign(const TFont& source);

  const std::string& Name() const { return FName; }
  void SetName(const std::string& name);
  int Height() const { return FHeight; }
  void SetHeight(int height);
  // The size in points at the screen's resolution; setting it sets a character height.
  int Size() const;
  void SetSize(int points);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles style);
  bool Bold() const { return FStyle & fsBold; }
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch pitch);
  uint8_t Charset() const { return FCharset; }
  void SetCharset(uint8_t charset);

  bool SameAttributes(const TFont& other) const;

  // The description for drawing: weight FW_BOLD or FW_NORMAL by the style unless weight is 0 or more.
  TLogFont LogFont(int escapement = 0, int weight = -1) const;

  std::function<void()> OnChange; // after any attribute changed

private:
  void CopyAttributes(const TFont& other);
  void Changed();

  std::string FName = "MS Sans Serif";
  int FHeight = -11;
  TFontStyles FStyle = 0;
  TColor FColor = clWindowText;
  TFontPitch FPitch = TFontPitch::fpDefault;
  uint8_t FCharset = DEFAULT_CHARSET;
};

struct TTextMetric {
  int Ascent = 0;          // from the top of the cell to the baseline
  int Descent = 0;         // from the baseline to the bottom of the cell
  int Height = 0;          // Ascent + Descent
  int InternalLeading = 0; // Height minus the character height
};

TTextMetric GetTextMetrics(const TLogFont& font);
// The unrotated extent of a text: the sum of the advances, and the cell height. Escapement is ignored.
TSize GetTextExtent(const TLogFont& font, const std::string& text);
// The font file a description resolves to (for tests and diagnostics).
std::string ResolvedFontFile(const TLogFont& font);
