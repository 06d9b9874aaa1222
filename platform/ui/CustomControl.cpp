/*
 * Gives Paint a canvas only inside PaintWindow, through a paint scope bound to FPaintDC.
 */
#include "platform/ui/CustomControl.h"

#include <stdexcept>

TCanvas& TCustomControl::Canvas() const {
  if (!FPaintDC) throw std::logic_error("a canvas is there only while the control paints");
  return *FPaintDC;
}

void TCustomControl::PaintWindow(HDC dc) {
  TPaintScope scope(FPaintDC, dc, Font());
  Paint();
}
