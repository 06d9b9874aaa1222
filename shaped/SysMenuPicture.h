#pragma once
// TSysMenuPicture: the picture in a caption area that stands for the system menu. It draws its glyph,
// or the program's icon when it has none, at a client position of the form; while visible it takes
// part in the caption's hit test, and the caption's popup menu opens below it.

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Canvas.h"
#include "platform/rtl/Exceptions.h"

#include <functional>

class TCaptionRegion;

// The program's icon at a size, for a picture without a glyph; an empty bitmap draws nothing. The
// program hands its icon in; until then there is none.
using TProgramIconSource = std::function<TBitmap(int width, int height)>;
void SetProgramIconSource(TProgramIconSource source);

// A picture made without the caption region it belongs to.
class EOwnerNotAssigned : public Exception {
public:
  EOwnerNotAssigned() : Exception("TSysMenuPicture must have a owner") {}
};

class TSysMenuPicture {
public:
  // owner: the caption region that owns the picture; none raises EOwnerNotAssigned.
  explicit TSysMenuPicture(TCaptionRegion* owner);
  TSysMenuPicture(const TSysMenuPicture&) = delete;
  TSysMenuPicture& operator=(const TSysMenuPicture&) = delete;

  // Takes over every setting of source, glyph included.
  void Assign(const TSysMenuPicture& source);

  const TBitmap& Glyph() const { return FGlyph; }
  // Copies the picture and makes its lower-left colour transparent when Transparent is on.
  void SetGlyph(const TBitmap& glyph);
  // The glyph's pixels, for a loader that fills them in place; Loaded of the caption region then
  // gives the glyph its transparency.
  TBitmap& GlyphPixels() { return FGlyph; }
  // Client position of the picture's top-left corner.
  int Left() const { return FLeft; }
  void SetLeft(int value);
  int Top() const { return FTop; }
  void SetTop(int value);
  // The icon's size while there is no glyph; 0 or less takes the system's small-icon size.
  int Width() const { return FWidth; }
  void SetWidth(int value);
  int Height() const { return FHeight; }
  void SetHeight(int value);
  // Draw the glyph with its lower-left colour left out.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  // Drawn and hit-tested only while visible.
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);

  // Whether the glyph is drawn transparently now (set with the glyph, Transparent and loading).
  bool GlyphTransparent() const { return FGlyphTransparent; }
  // The glyph takes the transparency that Transparent asks for.
  void UpdateGlyphTransparency();

  int PictureWidth() const;
  int PictureHeight() const;
  // Draws the picture on the form's client device context.
  void PaintPicture(TCanvas& dc) const;

private:
  void PictureChanged();

  TCaptionRegion* FOwner;
  TBitmap FGlyph;
  bool FGlyphTransparent = false;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = -1;
  int FHeight = -1;
  bool FTransparent = true;
  bool FVisible = false;
};
