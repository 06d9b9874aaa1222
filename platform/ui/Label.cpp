/*
 * Paints a label's caption straight onto the parent's canvas. Each setter repaints only when its
 * value really changes, and alignment is measured on the text as drawn, without the accelerator
 * marks.
 */
#include "platform/ui/Label.h"

#include "platform/ui/DrawText.h"

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  SetParentColor(true);
  SetParentFont(true);
  SetBounds(0, 0, 65, 17);
}

void TLabel::SetAlignment(TAlignment alignment) {
  if (alignment == FAlignment) return;
  FAlignment = alignment;
  Invalidate();
}

void TLabel::SetTransparent(bool transparent) {
  if (transparent == FTransparent) return;
  FTransparent = transparent;
  Invalidate();
}

void TLabel::SetShowAccelChar(bool show) {
  if (show == FShowAccelChar) return;
  FShowAccelChar = show;
  Invalidate();
}

std::string TLabel::DisplayText() const {
  return FShowAccelChar ? StripAccelerator(Caption()).Text : Caption();
}

void TLabel::Paint() {
  TCanvas& canvas = Canvas();
  const TRect box = ClientRect();
  if (!FTransparent) canvas.FillRect(box, Color());
  canvas.SetBkMode(TBkMode::Transparent);
  canvas.SetTextColor(Enabled() ? Font().Color() : clGrayText);
  const int width = canvas.TextExtent(DisplayText()).Width;
  int x = 0;
  // Centring halves the spare width: a 65-pixel label with 41 pixels of text starts at x = 12.
  // Text wider than the label gives a negative x, so it runs off the left side when centred or
  // right-aligned.
  if (FAlignment == TAlignment::taCenter)
    x = (box.Width() - width) / 2;
  else if (FAlignment == TAlignment::taRightJustify)
    x = box.Width() - width;
  if (FShowAccelChar)
    DrawAccelText(canvas, x, 0, Caption());
  else
    canvas.TextOut(x, 0, Caption());
}
