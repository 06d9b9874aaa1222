#pragma once
// A device context over a bitmap: what a window or a control paints with.
//
// Coordinates: every call takes logical coordinates; a pixel lands at logical + Origin() in the bitmap,
// so a control paints in its own coordinates once its owner has moved the origin to its corner.
// Clipping: nothing is ever drawn outside the bitmap, outside the base clip (set by the window layer:
// the window's outline and the area being painted, in bitmap coordinates) or outside the clip region
// (set by the painting code, in logical coordinates). TCanvasState saves and restores the origin, the
// clip region, the font and the colours around a piece of painting.
// Colours are TColor values: system colours are resolved when drawn, and clNone paints nothing.
// The target bitmap is drawn in RGB: an 8-bit target is turned into a 24-bit one with the same colours
// when first drawn on. The target may be resized between calls.

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/Region.h"

#include <optional>
#include <string>

// Frame-control kinds and faces, for DrawFrameControl.
constexpr unsigned DFC_CAPTION = 1;
constexpr unsigned DFC_BUTTON = 4;
constexpr unsigned DFCS_CAPTIONCLOSE = 0x0000;
constexpr unsigned DFCS_CAPTIONMIN = 0x0001;
constexpr unsigned DFCS_CAPTIONMAX = 0x0002;
constexpr unsigned DFCS_CAPTIONRESTORE = 0x0003;
constexpr unsigned DFCS_CAPTIONHELP = 0x0004;
constexpr unsigned DFCS_BUTTONPUSH = 0x0010;
constexpr unsigned DFCS_INACTIVE = 0x0100; // state bits, added to the face
constexpr unsigned DFCS_PUSHED = 0x0200;

// Flood fill: fsSurface fills the connected area of the given colour around the seed (nothing when the
// seed has another colour); fsBorder fills the connected area around the seed up to the given colour.
enum class TFillStyle { fsSurface, fsBorder };

// What GetPixel answers for a point outside the bitmap or the clip.
constexpr TColor CLR_INVALID = 0xFFFFFFFFu;

class TCanvas {
public:
  explicit TCanvas(TBitmap& target);

  TBitmap& Target() { return FTarget; }

  TPoint Origin() const { return FOrigin; }
  void SetOrigin(TPoint origin) { FOrigin = origin; }
  void MoveOrigin(int dx, int dy) { FOrigin = {FOrigin.X + dx, FOrigin.Y + dy}; }

  // The window layer's clip, in bitmap coordinates; nullopt for the whole bitmap.
  void SetBaseClip(std::optional<TRegion> deviceRegion);
  // The painting code's clip, in logical coordinates: replace it, narrow it, or remove it.
  void SetClipRegion(const TRegion& region);
  void IntersectClipRect(const TRect& rect);
  void IntersectClipRegion(const TRegion& region);
  void ClearClipRegion();
  // The bounding box of what can be painted now, in logical coordinates.
  TRect ClipBox() const;

  // Text state, kept like a device context keeps it.
  void SetFont(const TLogFont& font) { FFont = font; }
  void SetFont(const TFont& font); // its attributes, and its colour as the text colour
  const TLogFont& Font() const { return FFont; }
  void SetTextColor(TColor color) { FTextColor = color; }
  TColor TextColor() const { return FTextColor; }
  void SetBkMode(TBkMode mode) { FBkMode = mode; }
  TBkMode BkMode() const { return FBkMode; }
  void SetBkColor(TColor color) { FBkColor = color; }
  TColor BkColor() const { return FBkColor; }

  void FillRect(const TRect& rect, TColor color);
  void FillRgn(const TRegion& region, TColor color);
  // The one-pixel outline just inside the rectangle.
  void FrameRect(const TRect& rect, TColor color);
  // A line from a to b, b itself not drawn.
  void DrawLine(TPoint a, TPoint b, TColor color);

  TColor GetPixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);

  // Draws a whole bitmap with its top-left corner at (x, y).
  void Draw(int x, int y, const TBitmap& source);
  // The same, leaving out every pixel of the transparent colour.
  void DrawTransparent(int x, int y, const TBitmap& source, TColor transparentColor);
  // Copies the source rectangle of a bitmap onto the destination rectangle, stretched (nearest pixel)
  // when the sizes differ.
  void CopyRect(const TRect& dest, const TBitmap& source, const TRect& sourceRect);
  // Draws an icon picture stretched to width x height. A 32-bit picture's fourth byte is its opacity
  // (0 transparent, 255 opaque); other pictures leave out the colour of their lower-left pixel.
  void DrawIcon(int x, int y, const TBitmap& icon, int width, int height);

  // Fills with fillColor; see TFillStyle. Connected means through the four side neighbours.
  void FloodFill(int x, int y, TColor color, TColor fillColor, TFillStyle style = TFillStyle::fsSurface);

  // Writes a text with its top-left reference point at (x, y), rotated by the font's escapement, in the
  // text colour; with TBkMode::Opaque its background box is filled with the background colour first.
  void TextOut(int x, int y, const std::string& text);
  // The unrotated extent of a text in the current font.
  TSize TextExtent(const std::string& text) const;
  // Writes a caption centred in a box on one line: "&" underlines the next character and is not drawn,
  // "&&" draws one "&". Escapement is ignored.
  void DrawCaption(const TRect& box, const std::string& caption);

  // A frame control in the classic three-dimensional look, filling rect; false for an unknown kind.
  bool DrawFrameControl(const TRect& rect, unsigned kind, unsigned state);

private:
  friend class TCanvasState;
  const TRegion& DeviceClip() const;
  void InvalidateClip() { FDeviceClip.reset(); }

  TBitmap& FTarget;
  TPoint FOrigin;
  std::optional<TRegion> FBaseClip;           // bitmap coordinates
  std::optional<TRegion> FClip;               // bitmap coordinates, from the logical region given
  mutable std::optional<TRegion> FDeviceClip; // bitmap ∩ base ∩ clip, made when first needed
  mutable TSize FClipSize;                    // the bitmap's size when FDeviceClip was made
  TLogFont FFont;
  TColor FTextColor = clWindowText;
  TColor FBkColor = clWindow;
  TBkMode FBkMode = TBkMode::Opaque;
};

// Saves the canvas's origin, clip region, font and colours, and puts them back when it goes out of scope.
class TCanvasState {
public:
  explicit TCanvasState(TCanvas& canvas);
  ~TCanvasState();
  TCanvasState(const TCanvasState&) = delete;
  TCanvasState& operator=(const TCanvasState&) = delete;

private:
  TCanvas& FCanvas;
  TPoint FOrigin;
  std::optional<TRegion> FClip;
  TLogFont FFont;
  TColor FTextColor;
  TColor FBkColor;
  TBkMode FBkMode;
};
