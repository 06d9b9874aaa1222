#include "platform/ui/ListBox.h"

#include "platform/ui/SunkenEdge.h"

#include <algorithm>

namespace {

constexpr int Edge = 2; // the sunken edge

} // namespace

TListBox::TListBox(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(ControlStyle() | csOpaque);
  SetColor(clWindow);
  SetParentFont(true);
  SetBounds(0, 0, 121, 97);
}

void TListBox::SetItems(std::vector<std::string> items) {
  FItems = std::move(items);
  FItemIndex = -1;
  FTopIndex = 0;
  Invalidate();
}

void TListBox::SetItemIndex(int index) {
  index = Count() == 0 ? -1 : std::clamp(index, -1, Count() - 1);
  if (index == FItemIndex) return;
  FItemIndex = index;
  ScrollIntoView();
  Invalidate();
  if (OnChange) OnChange(this);
}

void TListBox::MoveSelection(int delta) {
  if (Count() == 0) return;
  SetItemIndex(FItemIndex < 0 ? 0 : std::clamp(FItemIndex + delta, 0, Count() - 1));
}

void TListBox::SetItemHeight(int height) {
  FItemHeight = std::max(height, 1);
  Invalidate();
}

void TListBox::SetShowFocus(bool show) {
  if (show == FShowFocus) return;
  FShowFocus = show;
  Invalidate();
}

int TListBox::VisibleItems() const {
  return std::max((ClientHeight() - 2 * Edge) / FItemHeight, 1);
}

void TListBox::ScrollIntoView() {
  if (FItemIndex < 0) return;
  if (FItemIndex < FTopIndex)
    FTopIndex = FItemIndex;
  else if (FItemIndex >= FTopIndex + VisibleItems())
    FTopIndex = FItemIndex - VisibleItems() + 1;
}

int TListBox::ItemAtPos(TPoint client) const {
  if (client.X < Edge || client.X >= ClientWidth() - Edge || client.Y < Edge) return -1;
  const int index = FTopIndex + (client.Y - Edge) / FItemHeight;
  return index < Count() ? index : -1;
}

void TListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    const int index = ItemAtPos({x, y});
    if (index >= 0) SetItemIndex(index);
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TListBox::Paint() {
  TCanvas& canvas = Canvas();
  const TRect box = ClientRect();
  canvas.FillRect(box, Color());
  DrawSunkenEdge(canvas, box, cl3DDkShadow);
  TCanvasState state(canvas);
  canvas.IntersectClipRect({Edge, Edge, box.Right - Edge, box.Bottom - Edge});
  canvas.SetBkMode(TBkMode::Transparent);
  for (int i = FTopIndex, y = Edge; i < Count() && y < box.Bottom - Edge; ++i, y += FItemHeight) {
    const TRect row{Edge, y, box.Right - Edge, y + FItemHeight};
    const bool selected = i == FItemIndex;
    if (selected) canvas.FillRect(row, FShowFocus ? clHighlight : clBtnFace);
    canvas.SetTextColor(selected && FShowFocus ? clHighlightText : Font().Color());
    if (OnDrawItem)
      OnDrawItem(canvas, i, row, selected);
    else
      canvas.TextOut(row.Left + 2, row.Top + 1, FItems[static_cast<std::size_t>(i)]);
  }
}
