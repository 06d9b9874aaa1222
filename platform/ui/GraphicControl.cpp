#include "platform/ui/GraphicControl.h"

#include <stdexcept>

TCanvas& TGraphicControl::Canvas() const {
  if (!FPaintDC)
    throw std::logic_error("a canvas is there only while the control paints");
  return *FPaintDC;
}

void TGraphicControl::WndProc(TMessage& m) {
  if (m.Msg != WM_PAINT) {
    TControl::WndProc(m);
    return;
  }
  HDC previous = FPaintDC;
  FPaintDC = reinterpret_cast<HDC>(m.WParam);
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
