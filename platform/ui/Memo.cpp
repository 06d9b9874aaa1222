/*
 * Keeps the memo's stored lines and draws them wrapped at draw time, not when they are stored, so
 * a change of width, font or wrap mode needs only a repaint. Each setter ends in Invalidate, and
 * Paint asks DisplayLines for the wrapped lines on every call.
 */
#include "platform/ui/Memo.h"

#include "platform/ui/DrawText.h"
#include "platform/ui/SunkenEdge.h"

#include <algorithm>

TMemo::TMemo(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(ControlStyle() | csOpaque);
  SetColor(clWindow);
  SetParentFont(true);
  SetBounds(0, 0, 185, 89);
}

void TMemo::SetLines(std::vector<std::string> lines) {
  FLines = std::move(lines);
  Invalidate();
}

void TMemo::Add(const std::string& line) {
  FLines.push_back(line);
  Invalidate();
}

std::string TMemo::Text() const {
  std::string text;
  for (std::size_t i = 0; i < FLines.size(); ++i)
    text += (i ? "\r\n" : "") + FLines[i];
  return text;
}

void TMemo::SetText(const std::string& text) {
  // Width 0 is the same value DisplayLines uses when wrapping is off, so the text is only split
  // into lines here, never wrapped.
  SetLines(WrapText(Font().LogFont(), text, 0));
}

void TMemo::SetWordWrap(bool wrap) {
  if (wrap == FWordWrap) return;
  FWordWrap = wrap;
  Invalidate();
}

std::vector<std::string> TMemo::DisplayLines() const {
  // With wrapping on, a box 185 wide wraps at 185 - 2 * 4 = 177; the floor of 1 keeps a very
  // narrow box from asking for width 0, which means no wrapping.
  const int width = FWordWrap ? std::max(ClientWidth() - 2 * TextInset, 1) : 0;
  std::vector<std::string> shown;
  for (const std::string& line : FLines)
    for (std::string& piece : WrapText(Font().LogFont(), line, width))
      shown.push_back(std::move(piece));
  return shown;
}

void TMemo::Paint() {
  TCanvas& canvas = Canvas();
  const TRect box = ClientRect();
  canvas.FillRect(box, Color());
  DrawSunkenEdge(canvas, box, cl3DDkShadow, cl3DLight);
  TCanvasState state(canvas);
  // Clipping to 2 pixels inside the box keeps text off the sunken edge just drawn.
  canvas.IntersectClipRect({2, 2, box.Right - 2, box.Bottom - 2});
  canvas.SetBkMode(TBkMode::Transparent);
  canvas.SetTextColor(Font().Color());
  const int lineHeight = GetTextMetrics(canvas.Font()).Height;
  int y = TextInset - 1;
  for (const std::string& line : DisplayLines()) {
    // A line that starts inside the box but runs past its bottom is still drawn and cut by the
    // clip; the lines after it are skipped.
    if (y >= box.Bottom) break;
    canvas.TextOut(TextInset, y, line);
    y += lineHeight;
  }
}
