#pragma once
// One of the two pictures a puzzle draws into. The puzzle keeps a pair: the hidden one receives the
// next picture while the other is on show, and a flip swaps them. The main window's images implement
// it to put the pictures on screen; a plain bitmap surface serves tools, tests and benchmarks, which
// need no desktop.

#include "platform/gdi/Bitmap.h"

class TPuzzleSurface {
public:
  virtual ~TPuzzleSurface() = default;

  // The picture, drawn into by direct row access; drawing into it does not show it.
  virtual TBitmap& Picture() = 0;
  virtual const TBitmap& Picture() const = 0;
  // A new picture in place of the old one (an empty bitmap for none).
  virtual void ReplacePicture(TBitmap picture) = 0;
  // A picture of this size, 24 bits a pixel.
  virtual void ResizePicture(int width, int height) = 0;
  // The picture was drawn into: it shows with the next paint.
  virtual void PictureDrawn() = 0;
  // Whether the picture is on show, and showing its current contents at once.
  virtual bool Shown() const = 0;
  virtual void SetShown(bool shown) = 0;
  virtual void PaintNow() = 0;

protected:
  TPuzzleSurface() = default;
  TPuzzleSurface(const TPuzzleSurface&) = default;
  TPuzzleSurface& operator=(const TPuzzleSurface&) = default;
};

// A surface that is only a bitmap: "shown" is a flag, and painting does nothing.
class TBitmapSurface : public TPuzzleSurface {
public:
  TBitmap& Picture() override { return FPicture; }
  const TBitmap& Picture() const override { return FPicture; }
  void ReplacePicture(TBitmap picture) override { FPicture = std::move(picture); }
  void ResizePicture(int width, int height) override;
  void PictureDrawn() override {}
  bool Shown() const override { return FShown; }
  void SetShown(bool shown) override { FShown = shown; }
  void PaintNow() override {}

private:
  TBitmap FPicture;
  bool FShown = true;
};
