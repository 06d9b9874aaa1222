/*
 * Draws a two-pixel sunken edge: an outer ring in fixed button colours, then an optional inner
 * ring one pixel further in.
 */
#include "platform/ui/SunkenEdge.h"

namespace {

void DrawTopLeft(TCanvas& canvas, const TRect& r, TColor color) {
  canvas.DrawLine({r.Left, r.Bottom - 1}, {r.Left, r.Top}, color);
  canvas.DrawLine({r.Left, r.Top}, {r.Right, r.Top}, color);
}

void DrawBottomRight(TCanvas& canvas, const TRect& r, TColor color) {
  // r's right and bottom edges are exclusive, so these lines sit one pixel inside them; r =
  // {0,0,10,10} puts them on row 9 and column 9.
  canvas.DrawLine({r.Left, r.Bottom - 1}, {r.Right, r.Bottom - 1}, color);
  canvas.DrawLine({r.Right - 1, r.Top}, {r.Right - 1, r.Bottom}, color);
}

} // namespace

void DrawSunkenEdge(TCanvas& canvas, const TRect& r, std::optional<TColor> innerTopLeft,
                    std::optional<TColor> innerBottomRight) {
  DrawTopLeft(canvas, r, clBtnShadow);
  DrawBottomRight(canvas, r, clBtnHighlight);
  const TRect inner{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  if (innerTopLeft) DrawTopLeft(canvas, inner, *innerTopLeft);
  if (innerBottomRight) DrawBottomRight(canvas, inner, *innerBottomRight);
}
