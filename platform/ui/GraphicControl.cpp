/*
 * Draws a windowless control: a WM_PAINT lends it a canvas on the message's device context for the
 * length of Paint, and every other message goes to TControl.
 */
#include "platform/ui/GraphicControl.h"

#include "platform/ui/MessageViews.h"

#include <stdexcept>

TCanvas& TGraphicControl::Canvas() const {
  if (!FPaintDC) throw std::logic_error("a canvas is there only while the control paints");
  return *FPaintDC;
}

void TGraphicControl::WndProc(TMessage& m) {
  if (m.Msg != WM_PAINT) {
    TControl::WndProc(m);
    return;
  }
  TPaintScope scope(FPaintDC, TWMPaint(m).DC, Font());
  Paint();
}
