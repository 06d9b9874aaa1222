#include "shell/SelectionRing.h"

#include "platform/gdi/Canvas.h"
#include "platform/gdi/Region.h"

namespace {

// Pixels: a light ring with a dark one inside it, visible on every colour of the pieces.
constexpr int LightWidth = 2;
constexpr int DarkWidth = 1;
constexpr TColor LightColor = clWhite;
constexpr TColor DarkColor = clBlack;

TRegion Band(const TRect& box, int inset, int width) {
  const TRect outer{box.Left + inset, box.Top + inset, box.Right - inset, box.Bottom - inset};
  const TRect inner{outer.Left + width, outer.Top + width, outer.Right - width, outer.Bottom - width};
  return TRegion::Combine(TRegion::Ellipse(outer), TRegion::Ellipse(inner), TCombineMode::Diff);
}

} // namespace

TSelectionRing::TSelectionRing(TComponent* owner) : TGraphicControl(owner) {
  SetVisible(false);
}

void TSelectionRing::Surround(const TRect& box) {
  if (box.IsEmpty()) {
    SetVisible(false);
    return;
  }
  if (Visible() && BoundsRect() == box) return;
  SetVisible(false);
  SetBounds(box.Left, box.Top, box.Width(), box.Height());
  SetVisible(true);
}

void TSelectionRing::WndProc(TMessage& message) {
  // The pointer passes through to the picture.
  if (message.Msg == CM_HITTEST) {
    message.Result = HTNOWHERE;
    return;
  }
  TGraphicControl::WndProc(message);
}

void TSelectionRing::Paint() {
  // Only the ring is painted; the picture below shows through everywhere else.
  const TRect box = ClientRect();
  Canvas().FillRgn(Band(box, 0, LightWidth), LightColor);
  Canvas().FillRgn(Band(box, LightWidth, DarkWidth), DarkColor);
}
