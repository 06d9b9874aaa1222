/*
 * Keeps the picture and the control's size in step. Every change of picture ends in
 * PictureChanged, which resizes the control when AutoSize asks for it and then repaints.
 */
#include "platform/ui/Image.h"

#include "platform/gdi/Canvas.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
  // The picture covers what it covers; the parent's background shows beside it.
  SetBounds(0, 0, 105, 105);
}

void TImage::SetAutoSize(bool value) {
  FAutoSize = value;
  AdjustSize();
}

void TImage::SetPicture(TBitmap picture) {
  FPicture = std::move(picture);
  PictureChanged();
}

void TImage::SetPictureSize(int width, int height, TPixelFormat format) {
  FPicture.SetPixelFormat(format);
  FPicture.SetSize(width, height);
  PictureChanged();
}

void TImage::PictureChanged() {
  AdjustSize();
  Invalidate();
}

void TImage::AdjustSize() {
  // An empty picture leaves the bounds alone, so AutoSize never shrinks the control to nothing,
  // and a matching size skips SetBounds.
  if (FAutoSize && !FPicture.Empty() && (Width() != FPicture.Width() || Height() != FPicture.Height()))
    SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
}

void TImage::Paint() {
  if (!FPicture.Empty()) Canvas().Draw(0, 0, FPicture);
}
