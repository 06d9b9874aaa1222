/*
 * Draws the caption's system-menu picture and asks the owning caption region to repaint the form
 * when a setting that shows on screen changes. Without a glyph, the picture draws the program's
 * icon. That icon comes from the process-wide source set by SetProgramIconSource and is fetched
 * anew at the current Width and Height on each paint. Each setter returns early when the value is
 * unchanged. Glyph transparency is a copy of Transparent that SetGlyph, SetTransparent and
 * UpdateGlyphTransparency refresh.
 */
#include "shaped/SysMenuPicture.h"

#include "platform/gdi/SystemMetrics.h"
#include "shaped/CaptionRegion.h"

#include <algorithm>

namespace {

// A function-local static, so it exists before its first use. It holds an empty function until
// SetProgramIconSource is called.
TProgramIconSource& ProgramIconSource() {
  static TProgramIconSource source;
  return source;
}

} // namespace

void SetProgramIconSource(TProgramIconSource source) {
  ProgramIconSource() = std::move(source);
}

TSysMenuPicture::TSysMenuPicture(TCaptionRegion* owner) : FOwner(owner) {
  if (!owner) throw EOwnerNotAssigned();
}

void TSysMenuPicture::Assign(const TSysMenuPicture& source) {
  if (&source == this) return;
  FGlyph = source.FGlyph.Clone();
  FGlyphTransparent = source.FGlyphTransparent;
  FLeft = source.FLeft;
  FTop = source.FTop;
  FTransparent = source.FTransparent;
  FVisible = source.FVisible;
  FHeight = source.FHeight;
  FWidth = source.FWidth;
}

void TSysMenuPicture::SetGlyph(const TBitmap& glyph) {
  FGlyph = glyph.Clone();
  UpdateGlyphTransparency();
  PictureChanged();
}

void TSysMenuPicture::UpdateGlyphTransparency() {
  // Copies the setting into the glyph's drawing state; SetGlyph and SetTransparent both pass here
  // before repainting.
  FGlyphTransparent = FTransparent;
}

void TSysMenuPicture::SetLeft(int value) {
  if (value == FLeft) return;
  FLeft = value;
  PictureChanged();
}

void TSysMenuPicture::SetTop(int value) {
  if (value == FTop) return;
  FTop = value;
  PictureChanged();
}

void TSysMenuPicture::SetWidth(int value) {
  if (value == FWidth) return;
  FWidth = value;
  // With a glyph the icon size is not used, so nothing on the screen changes.
  if (FGlyph.Empty()) PictureChanged();
}

void TSysMenuPicture::SetHeight(int value) {
  if (value == FHeight) return;
  FHeight = value;
  if (FGlyph.Empty()) PictureChanged();
}

void TSysMenuPicture::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  UpdateGlyphTransparency();
  PictureChanged();
}

void TSysMenuPicture::SetVisible(bool value) {
  // Unlike PictureChanged, this invalidates even when the picture becomes hidden, so the old image
  // is painted over.
  if (value == FVisible) return;
  FVisible = value;
  // Shown or hidden, the form must be painted again.
  FOwner->InvalidateForm();
}

void TSysMenuPicture::PictureChanged() {
  // A hidden picture is not drawn, so changes to it need no repaint.
  if (FVisible) FOwner->InvalidateForm();
}

int TSysMenuPicture::PictureWidth() const {
  if (!FGlyph.Empty()) return FGlyph.Width();
  // For example, Width 0 or -1 takes SM_CXSMICON, while Width 20 draws the icon 20 wide.
  return FWidth > 0 ? FWidth : GetSystemMetrics(SM_CXSMICON);
}

int TSysMenuPicture::PictureHeight() const {
  if (!FGlyph.Empty()) return FGlyph.Height();
  return FHeight > 0 ? FHeight : GetSystemMetrics(SM_CYSMICON);
}

void TSysMenuPicture::PaintPicture(TCanvas& dc) const {
  if (!FVisible) return;
  if (!FGlyph.Empty()) {
    // The colour keyed out is the glyph's bottom-left pixel, at (0, Height - 1).
    if (FGlyphTransparent)
      dc.DrawTransparent(FLeft, FTop, FGlyph, FGlyph.GetPixel(0, FGlyph.Height() - 1));
    else
      dc.Draw(FLeft, FTop, FGlyph);
    return;
  }
  // The sizes asked of the icon source, by the rules of PictureWidth and PictureHeight.
  const int width = PictureWidth();
  const int height = PictureHeight();
  // Loaded for this one drawing and dropped again; a program without an icon draws nothing.
  const TBitmap icon = ProgramIconSource() ? ProgramIconSource()(width, height) : TBitmap();
  dc.DrawIcon(FLeft, FTop, icon, width, height);
}
