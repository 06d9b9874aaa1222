#include "shell/SelectionRing.h"

#include "platform/gdi/Canvas.h"
#include "platform/gdi/Region.h"

namespace {

// Pixels: a light ring with a dark one inside it, visible on every colour of the pieces.
constexpr int LightWidth = 2;
constexpr int DarkWidth = 1;
constexpr TColor LightColor = clWhite;
constexpr TColor DarkColor = clBlack;

// An arrowhead on the ring's top pointing along it, and its twin at the bottom pointing back: the
// way the pieces at the top and the bottom move. Wide enough to read at 1x over every look.
constexpr int ArrowLength = 20;
constexpr int ArrowHalfWidth = 10;
constexpr int ArrowEdge = 2;

// The head with its tip at (tipX, y), pointing right for way 1 and left for way -1, grown by edge on
// every side for the dark edge drawn under it.
std::vector<TPoint> ArrowHead(int tipX, int y, int way, int edge) {
  const int back = tipX - way * (ArrowLength + edge);
  return {{tipX + way * 2 * edge, y}, {back, y - ArrowHalfWidth - edge}, {back, y + ArrowHalfWidth + edge}};
}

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

void TSelectionRing::SetArrow(std::optional<TTurnDirection> direction) {
  if (direction == FArrow) return;
  FArrow = direction;
  Invalidate();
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
  if (!FArrow) return;
  // Clockwise on the screen, the top of the ring moves right and the bottom left.
  const int way = *FArrow == TTurnDirection::Clockwise ? 1 : -1;
  const int middle = (box.Left + box.Right) / 2;
  for (const auto& [y, sense] : {std::pair{box.Top + ArrowHalfWidth + ArrowEdge, way},
                                 std::pair{box.Bottom - ArrowHalfWidth - ArrowEdge - 1, -way}}) {
    const int tip = middle + sense * ArrowLength / 2;
    // A light head with a dark edge, readable over light and dark pieces alike.
    Canvas().FillRgn(TRegion::Polygon(ArrowHead(tip, y, sense, ArrowEdge), TFillMode::Alternate), DarkColor);
    Canvas().FillRgn(TRegion::Polygon(ArrowHead(tip, y, sense, 0), TFillMode::Alternate), LightColor);
  }
}
