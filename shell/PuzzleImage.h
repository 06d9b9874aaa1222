#pragma once
// An image of the main window that a puzzle draws into: one of the pair the puzzle flips between.

#include "platform/ui/Image.h"
#include "puzzle/kyPuzzleSurface.h"

class TPuzzleImage : public TImage, public TPuzzleSurface {
public:
  using TImage::TImage;

  TBitmap& Picture() override { return TImage::Picture(); }
  const TBitmap& Picture() const override { return TImage::Picture(); }
  void ReplacePicture(TBitmap picture) override { SetPicture(std::move(picture)); }
  void ResizePicture(int width, int height) override { SetPictureSize(width, height, TPixelFormat::pf24bit); }
  void PictureDrawn() override { PictureChanged(); }
  bool Shown() const override { return Visible(); }
  void SetShown(bool shown) override { SetVisible(shown); }
  void PaintNow() override { Repaint(); }
};
