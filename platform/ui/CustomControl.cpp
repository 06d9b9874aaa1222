#include "platform/ui/CustomControl.h"

#include <stdexcept>

TCanvas& TCustomControl::Canvas() const {
  if (!FPaintDC)
    throw std::logic_error("a canvas is there only while the control paints");
  return *FPaintDC;
}

void TCustomControl::PaintWindow(HDC dc) {
  HDC previous = FPaintDC;
  FPaintDC = dc;
  TCanvasState state(*FPaintDC);
  FPaintDC->SetFont(Font()); // the control draws with its own font unless it picks another
  try {
    Paint();
  } catch (...) {
    FPaintDC = previous;
    throw;
  }
  FPaintDC = previous;
}
