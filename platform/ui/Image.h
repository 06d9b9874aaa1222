#pragma once
// TImage: a graphic control that shows a picture at its top-left corner. With AutoSize on it takes
// the size of its picture whenever the picture changes size. The picture's rows are read and written
// directly (Picture().ScanLine); writing rows does not repaint, so a caller that draws that way asks
// for the repaint itself (Repaint to show it at once, Invalidate to show it with the next paint).

#include "platform/gdi/Bitmap.h"
#include "platform/ui/GraphicControl.h"

class TImage : public TGraphicControl {
public:
  explicit TImage(TComponent* owner);

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);

  TBitmap& Picture() { return FPicture; }
  const TBitmap& Picture() const { return FPicture; }
  // Takes the picture over.
  void SetPicture(TBitmap picture);
  // Gives this image a copy of another image's picture.
  void AssignPicture(const TImage& source) { SetPicture(source.Picture().Clone()); }
  // Resizes the picture and sets its format, keeping the pixels that still fit (the rest are black).
  void SetPictureSize(int width, int height, TPixelFormat format = TPixelFormat::pf24bit);
  // Tells the image that its picture changed size or content outside the calls above.
  void PictureChanged();

protected:
  void Paint() override;

private:
  void AdjustSize();

  TBitmap FPicture;
  bool FAutoSize = false;
};
