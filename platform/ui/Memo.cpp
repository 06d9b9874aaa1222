#include "platform/ui/Memo.h"

#include "platform/ui/DrawText.h"

#include <algorithm>

namespace {

// The classic sunken edge: two pixels, dark above and left, light below and right.
void DrawSunkenEdge(TCanvas& canvas, const TRect& r) {
  const auto edge = [&](const TRect& box, TColor topLeft, TColor bottomRight) {
    canvas.DrawLine({box.Left, box.Bottom - 1}, {box.Left, box.Top}, topLeft);
    canvas.DrawLine({box.Left, box.Top}, {box.Right, box.Top}, topLeft);
    canvas.DrawLine({box.Left, box.Bottom - 1}, {box.Right, box.Bottom - 1}, bottomRight);
    canvas.DrawLine({box.Right - 1, box.Top}, {box.Right - 1, box.Bottom}, bottomRight);
  };
  edge(r, clBtnShadow, clBtnHighlight);
  edge({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, cl3DDkShadow, cl3DLight);
}

} // namespace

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

void TMemo::SetText(const std::string& text) { SetLines(WrapText(Font().LogFont(), text, 0)); }

void TMemo::SetWordWrap(bool wrap) {
  if (wrap == FWordWrap)
    return;
  FWordWrap = wrap;
  Invalidate();
}

std::vector<std::string> TMemo::DisplayLines() const {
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
  DrawSunkenEdge(canvas, box);
  TCanvasState state(canvas);
  canvas.IntersectClipRect({2, 2, box.Right - 2, box.Bottom - 2});
  canvas.SetBkMode(TBkMode::Transparent);
  canvas.SetTextColor(Font().Color());
  const int lineHeight = GetTextMetrics(canvas.Font()).Height;
  int y = TextInset - 1;
  for (const std::string& line : DisplayLines()) {
    if (y >= box.Bottom)
      break;
    canvas.TextOut(TextInset, y, line);
    y += lineHeight;
  }
}
