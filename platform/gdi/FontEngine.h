#pragma once
// Internal to the graphics layer: lays out a line of text in a font and renders its glyphs with
// FreeType, for the canvas, the text extents and the text outlines. Faces are found with fontconfig
// and kept open, one per file and pixel size.
//
// Text space: x to the right along the baseline, y downwards, the top-left reference point at (0, 0)
// and the baseline at y = Ascent. Device space is text space rotated counter-clockwise (as seen on the
// screen) by the escapement about the reference point, then moved to where the reference point goes.

#include "platform/gdi/Font.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TRenderedGlyph {
  int Left = 0; // device position of the bitmap's top-left pixel
  int Top = 0;
  int Width = 0;
  int Rows = 0;
  int Pitch = 0;
  const uint8_t* Buffer = nullptr;
  bool Mono = false; // one bit a pixel, most significant first; else one coverage byte a pixel
};

enum class TGlyphRender { Mono, Gray };

class TTextLayout {
public:
  TTextLayout(const TLogFont& font, const std::string& text);
  ~TTextLayout();
  TTextLayout(const TTextLayout&) = delete;
  TTextLayout& operator=(const TTextLayout&) = delete;

  const TTextMetric& Metric() const { return FMetric; }
  int Width() const { return FWidth; } // the sum of the advances
  bool Empty() const { return FGlyphs.empty(); }
  // Text-space rectangles of the lines that the style asks for (empty when not asked for).
  TRect UnderlineRect() const;
  TRect StrikeOutRect() const;
  // The underline's band between two advance positions, whatever the style (for "&" in captions).
  TRect UnderlineBetween(int left, int right) const;
  // The advance position of every character boundary: 0, after the first character, ..., Width().
  const std::vector<int>& Boundaries() const { return FBoundaries; }
  // Characters that neither the font's face nor any installed fallback face has: each is drawn as
  // the face's missing-glyph box.
  int MissingGlyphs() const { return FMissingGlyphs; }

  // Renders every glyph with the reference point at device (x, y).
  void Render(double x, double y, TGlyphRender mode,
              const std::function<void(const TRenderedGlyph&)>& sink) const;
  // The four corners of a text-space rectangle, rotated and moved like the glyphs.
  std::vector<TPoint> DeviceCorners(const TRect& textRect, double x, double y) const;

  struct Face; // a face at one pixel size; internal

private:
  struct TGlyph {
    unsigned Index;
    int PenX;
    const Face* Source; // the font's face, or the fallback face that has the character
  };
  std::shared_ptr<Face> FFace;
  TLogFont FFont;
  TTextMetric FMetric;
  int FWidth = 0;
  std::vector<TGlyph> FGlyphs;
  std::vector<int> FBoundaries;
  int FMissingGlyphs = 0;
  double FCos = 1;
  double FSin = 0;
  TRect FUnderline;
  TRect FStrikeOut;
};

// Text in the game's strings: UTF-8 where it is valid, otherwise one character a byte (Latin-1).
std::u32string DecodeText(const std::string& text);
