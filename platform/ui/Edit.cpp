/*
 * A one-line box whose text changes only through SetText, TypeChar and DeleteBack. Each ends in
 * Changed, which repaints and fires OnChange. FSelected marks text set by the program, which the
 * next typed or deleted character replaces whole. Paint clips inside the sunken edge and shifts a
 * long text left so its end stays visible.
 */
#include "platform/ui/Edit.h"

#include "platform/ui/SunkenEdge.h"

#include <algorithm>

namespace {

constexpr int Inset = 3;

} // namespace

TEdit::TEdit(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(ControlStyle() | csOpaque);
  SetColor(clWindow);
  SetParentFont(true);
  SetBounds(0, 0, 121, 21);
}

void TEdit::Changed() {
  Invalidate();
  if (OnChange) OnChange(this);
}

void TEdit::SetText(const std::string& text, bool select) {
  FSelected = select && !text.empty();
  // The same text still repaints, since the selection may have changed, but fires no OnChange.
  if (text == FText) {
    Invalidate();
    return;
  }
  FText = text;
  Changed();
}

void TEdit::TypeChar(char c) {
  if (FSelected) FText.clear();
  FSelected = false;
  FText += c;
  Changed();
}

void TEdit::DeleteBack() {
  if (FSelected) {
    FText.clear();
  } else if (!FText.empty()) {
    // Take off a whole UTF-8 character.
    std::size_t n = FText.size() - 1;
    // Walks back over UTF-8 continuation bytes to the character's lead byte, then erases from
    // there.
    while (n > 0 && (static_cast<unsigned char>(FText[n]) & 0xC0) == 0x80)
      --n;
    FText.erase(n);
  }
  FSelected = false;
  Changed();
}

void TEdit::SetShowFocus(bool show) {
  if (show == FShowFocus) return;
  FShowFocus = show;
  Invalidate();
}

void TEdit::Paint() {
  TCanvas& canvas = Canvas();
  const TRect box = ClientRect();
  canvas.FillRect(box, Color());
  DrawSunkenEdge(canvas, box);
  TCanvasState state(canvas);
  canvas.IntersectClipRect({2, 2, box.Right - 2, box.Bottom - 2});
  const int height = GetTextMetrics(canvas.Font()).Height;
  const int y = (box.Height() - height) / 2;
  const int width = FText.empty() ? 0 : canvas.TextExtent(FText).Width;
  // A text longer than the box shows its end, where the typing goes on.
  const int x = std::min(Inset, box.Width() - Inset - 1 - width);
  canvas.SetBkMode(TBkMode::Transparent);
  if (FSelected && FShowFocus) {
    canvas.FillRect({x, y, x + width, y + height}, clHighlight);
    canvas.SetTextColor(clHighlightText);
  } else {
    canvas.SetTextColor(Font().Color());
  }
  canvas.TextOut(x, y, FText);
  // The caret is a line at the text's end.
  if (FShowFocus && !FSelected) canvas.DrawLine({x + width, y}, {x + width, y + height}, Font().Color());
}
