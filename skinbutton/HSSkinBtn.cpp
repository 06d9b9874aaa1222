#include "skinbutton/HSSkinBtn.h"

#include "platform/gdi/BmpFile.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Region.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinControl.h"

namespace {

constexpr const char* InvalidSkinMessage = "Bitmap is not valid skin bitmap";
constexpr int BandCount = 4;

// The platform's plain message: the application's title as the caption, no icon, one OK button.
void ShowPlainMessage(const std::string& text) {
  ShowMessageBox(Application != nullptr ? Application->Title : std::string(), text, MB_OK);
}

TPlainMessageDialog& PlainMessageDialog() {
  static TPlainMessageDialog dialog = ShowPlainMessage;
  return dialog;
}

// Skins are kept as plain 24-bit pixels, whatever the file stored.
TBitmap AsPlainPixels(TBitmap bitmap) {
  bitmap.SetPixelFormat(TPixelFormat::pf24bit);
  return bitmap;
}

TBitmap& DefaultSkin() {
  static TBitmap skin;
  return skin;
}

TBitmap LoadDefaultSkin() {
  if (DefaultSkin().Empty())
    throw EFOpenError("DEFAULT_SKIN"); // the name the program's built-in skin goes by
  return DefaultSkin().Clone();
}

} // namespace

void SetDefaultButtonSkin(const TBitmap& skin) {
  DefaultSkin() = AsPlainPixels(skin.Clone());
}

void SetPlainMessageDialog(TPlainMessageDialog dialog) {
  PlainMessageDialog() = dialog ? std::move(dialog) : TPlainMessageDialog(ShowPlainMessage);
}

// TButtonSkin

bool TButtonSkin::IsValidSkinBitmap(const std::string& path) {
  try {
    const TBitmap bitmap = LoadBmpFile(path);
    // Narrower than 3 columns would leave the slices empty and the tiling without a step.
    return !bitmap.Empty() && bitmap.Height() % BandCount == 0 && bitmap.Width() >= 3;
  } catch (const Exception&) {
    return false; // a file that cannot be loaded is simply not a skin
  }
}

void TButtonSkin::SetSkinBitmap(const std::string& value) {
  if (!value.empty() && !IsValidSkinBitmap(value)) {
    PlainMessageDialog()(InvalidSkinMessage);
    return;
  }
  FSkinBitmap = value;
  if (FOwner != nullptr) FOwner->ReloadSkin();
}

void TButtonSkin::Assign(const TButtonSkin& source) {
  FButtonShape = source.FButtonShape;
  SetSkinBitmap(source.FSkinBitmap);
}

// THSSkinBtn: construction and skin

THSSkinBtn::THSSkinBtn(TComponent* owner) : TGraphicControl(owner), FSourceBitmap(LoadDefaultSkin()) {
  SetParentColor(true);
  // The bounds rule turns the asked height into the skin's band height.
  SetBounds(Left(), Top(), 50, 16);
}

void THSSkinBtn::ReloadSkin() {
  FSourceBitmap = TBitmap();
  FSourceBitmap = FButtonSkin.SkinBitmap().empty() ? LoadDefaultSkin()
                                                   : AsPlainPixels(LoadBmpFile(FButtonSkin.SkinBitmap()));
  SetBounds(Left(), Top(), Width(), (FSourceBitmap.Height() - 4) / 4);
}

void THSSkinBtn::SetBounds(int left, int top, int width, int height) {
  const bool loading = Loading();
  if (!loading) {
    const int h = FSourceBitmap.Height();
    switch (Shape()) {
    case TButtonShape::Ellipse:
      width = FSourceBitmap.Width();
      height = h / 4 + 1;
      break;
    case TButtonShape::Rectangle:
    case TButtonShape::RoundRect:
      height = (h - 4) / 4 + 1;
      break;
    default:
      break;
    }
  }
  TGraphicControl::SetBounds(left, top, width, height);
  if (!loading) {
    BuildFace();
    Repaint();
  }
}

void THSSkinBtn::Loaded() {
  TGraphicControl::Loaded();
  // A form built in code stores no face, so the button composes its own once it is complete.
  if (FFaceBitmap.Empty()) BuildFace();
}

TColor THSSkinBtn::ParentColorValue() const {
  return Parent() != nullptr ? Parent()->Color() : clBtnFace;
}

void THSSkinBtn::ParentColorChanged() {
  TGraphicControl::ParentColorChanged();
  BuildFace();
}

std::vector<uint8_t> THSSkinBtn::SkinImage() const {
  TBitmap face = FFaceBitmap.Clone();
  face.SetPixelFormat(TPixelFormat::pf24bit);
  return EncodeBmp(face);
}

void THSSkinBtn::SetSkinImage(const std::vector<uint8_t>& bitmapFile) {
  FFaceBitmap = AsPlainPixels(DecodeBmp(bitmapFile.data(), bitmapFile.size()));
  Invalidate();
}

// Composition

void THSSkinBtn::BuildFace() {
  if (Width() == 0 || Height() == 0 || Parent() == nullptr) return;
  const int w = FSourceBitmap.Width(), h = FSourceBitmap.Height();
  TBitmap face(Width(), h, TPixelFormat::pf24bit);
  TCanvas canvas(face);
  canvas.FillRect({0, 0, face.Width(), h}, clBtnFace);

  const TButtonShape shape = Shape();
  if (shape == TButtonShape::Rectangle || shape == TButtonShape::RoundRect) {
    const int s = w / 3;
    if (s > 0) {
      // The middle slice tiles the whole width; the caps then go over both ends.
      for (int i = 0; i <= Width() / s + 1; ++i)
        canvas.CopyRect(Bounds(i * s, 0, s, h), FSourceBitmap, Bounds(s, 0, s, h));
      canvas.CopyRect(Bounds(0, 0, s, h), FSourceBitmap, Bounds(0, 0, s, h));
      canvas.CopyRect(Bounds(Width() - s, 0, s, h), FSourceBitmap, Bounds(w - s, 0, s, h));
    }
  } else if (shape == TButtonShape::Ellipse) {
    canvas.CopyRect({0, 0, face.Width(), h}, FSourceBitmap, {0, 0, w, h});
  }

  if (shape == TButtonShape::Ellipse || shape == TButtonShape::RoundRect ||
      FButtonSkin.SkinBitmap().empty()) {
    // The corners of every band: the areas of the top-left colour that touch them.
    const TColor key = face.GetPixel(0, 0);
    const TColor fill = ParentColorValue();
    const int fw = face.Width(), fh = face.Height();
    const TPoint seeds[] = {{0, 0},      {fw - 1, 0},      {0, fh / 4},     {fw - 1, fh / 4},
                            {0, fh / 2}, {fw - 1, fh / 2}, {0, 3 * fh / 4}, {fw - 1, 3 * fh / 4},
                            {0, fh - 1}, {fw - 1, fh - 1}};
    for (const TPoint& seed : seeds)
      canvas.FloodFill(seed.X, seed.Y, key, fill, TFillStyle::fsSurface);
  }
  FFaceBitmap = std::move(face);
  Repaint();
}

// Painting and the mouse

int THSSkinBtn::BandOffset() const {
  const int fh = FFaceBitmap.Height();
  if (!Enabled()) return -(3 * fh) / 4;
  if (FHot) return FPressed ? -fh / 2 : -fh / 4;
  return 0;
}

void THSSkinBtn::Paint() {
  TCanvas& canvas = Canvas();
  const int wd = Width(), ht = Height();
  // The clip in the button's own coordinates: the shapes' boxes as given for the parent, moved to
  // the button's corner. Right and bottom edges are exclusive.
  switch (Shape()) {
  case TButtonShape::RoundRect:
    canvas.SetClipRegion(FPressed ? TRegion::RoundRect({2, 1, wd - 1, ht - 1}, 14, 14)
                                  : TRegion::RoundRect({1, 1, wd - 1, ht}, 15, 12));
    break;
  case TButtonShape::Ellipse:
    canvas.SetClipRegion(TRegion::Ellipse({0, 0, wd + 1, ht + 1}));
    break;
  default:
    break;
  }
  canvas.Draw(0, BandOffset(), FFaceBitmap);
  canvas.ClearClipRegion();
  DrawCaption();
}

void THSSkinBtn::DrawCaption() {
  TCanvas& canvas = Canvas();
  const TRect box{0, 1, Width(), Height() - 2};
  canvas.SetFont(Font());
  canvas.SetBkMode(TBkMode::Transparent);
  if (Enabled()) {
    canvas.DrawCaption(box, Caption());
    return;
  }
  // Embossed: a highlight copy one pixel right and down, the shadow copy on top of it.
  canvas.SetTextColor(clBtnHighlight);
  canvas.DrawCaption(box.Translated(1, 1), Caption());
  canvas.SetTextColor(clBtnShadow);
  canvas.DrawCaption(box, Caption());
}

void THSSkinBtn::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    FPressed = true;
    Repaint();
  }
  TGraphicControl::MouseDown(button, shift, x, y);
}

void THSSkinBtn::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    FPressed = false;
    Repaint();
  }
  TGraphicControl::MouseUp(button, shift, x, y);
}

void THSSkinBtn::MouseEnter() {
  FHot = true;
  Repaint();
  TGraphicControl::MouseEnter();
}

void THSSkinBtn::MouseLeave() {
  FHot = false;
  Repaint();
  TGraphicControl::MouseLeave();
}
