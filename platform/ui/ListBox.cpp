/*
 * Draws a list of strings inside a sunken edge and paints its own scroll bar in the client area.
 * FTopIndex is the first row drawn and FItemIndex the selection, with -1 for none; the setters
 * clamp both, and a new selection is scrolled into view. Every scroll bar part is worked out
 * afresh from the item count and size on each call, so painting, hit testing and dragging share
 * the same geometry. A press on an arrow or the track scrolls once and starts FRepeat to keep
 * scrolling; a press on the thumb records where it was grabbed so that MouseMove can drag it.
 */
#include "platform/ui/ListBox.h"

#include "platform/ui/SunkenEdge.h"

#include <algorithm>

namespace {

constexpr int Edge = 2;            // the sunken edge
constexpr int ScrollBarWidth = 16; // and the height of its arrow buttons
constexpr int SmallestThumb = 8;
constexpr int WheelItems = 3; // items a notch of the wheel scrolls
// An arrow or the track held down scrolls again after a pause, then steadily.
constexpr uint32_t RepeatPause = 300;
constexpr uint32_t RepeatEvery = 50;

// A small filled triangle pointing up or down, centred in the rectangle.
void DrawArrow(TCanvas& canvas, const TRect& r, bool up, TColor color) {
  const int cx = r.Left + r.Width() / 2 - 1, cy = r.Top + r.Height() / 2;
  for (int row = 0; row < 4; ++row) {
    const int y = up ? cy - 2 + row : cy + 1 - row;
    canvas.DrawLine({cx - row, y}, {cx + row + 1, y}, color);
  }
}

} // namespace

TListBox::TListBox(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(ControlStyle() | csOpaque);
  SetColor(clWindow);
  SetParentFont(true);
  SetBounds(0, 0, 121, 97);
  // The repeat timer stays off until a press on an arrow or the track starts it.
  FRepeat.SetEnabled(false);
  FRepeat.OnTimer = [this](TObject*) { RepeatScroll(); };
}

void TListBox::SetItems(std::vector<std::string> items) {
  FItems = std::move(items);
  // Old indexes may not fit the new list, so the selection is dropped and the view goes back to
  // the top; OnChange is not raised.
  FItemIndex = -1;
  FTopIndex = 0;
  Invalidate();
}

int TListBox::MaxTopIndex() const {
  // With 10 items and 4 rows the top goes up to 6, so the last page is full; fewer items than rows
  // give 0.
  return std::max(Count() - VisibleItems(), 0);
}

void TListBox::SetTopIndex(int index) {
  index = std::clamp(index, 0, MaxTopIndex());
  if (index == FTopIndex) return;
  FTopIndex = index;
  Invalidate();
}

void TListBox::SetItemIndex(int index) {
  // With no items every index becomes -1; otherwise anything below -1 becomes -1 and anything past
  // the end becomes the last, so 7 in a list of 5 gives 4.
  index = Count() == 0 ? -1 : std::clamp(index, -1, Count() - 1);
  if (index == FItemIndex) return;
  FItemIndex = index;
  // The view is adjusted before the repaint so that the new selection is drawn on screen.
  ScrollIntoView();
  Invalidate();
  if (OnChange) OnChange(this);
}

void TListBox::MoveSelection(int delta) {
  if (Count() == 0) return;
  // With nothing selected, any move selects the first item; otherwise the selection stops at
  // either end.
  SetItemIndex(FItemIndex < 0 ? 0 : std::clamp(FItemIndex + delta, 0, Count() - 1));
}

void TListBox::SetItemHeight(int height) {
  // Kept at 1 or more because VisibleItems and ItemAtPos divide by it.
  FItemHeight = std::max(height, 1);
  Invalidate();
}

void TListBox::SetShowFocus(bool show) {
  if (show == FShowFocus) return;
  FShowFocus = show;
  Invalidate();
}

int TListBox::VisibleItems() const {
  // A client height of 97 and an item height of 16 give (97 - 4) / 16 = 5 rows. The result is
  // never below 1, so MaxTopIndex and the thumb stay defined for a very short list box.
  return std::max((ClientHeight() - 2 * Edge) / FItemHeight, 1);
}

void TListBox::ScrollIntoView() {
  if (FItemIndex < 0) return;
  // Scrolls as little as needed: up so the item sits on the top row, or down so it sits on the
  // bottom row. Item 9 with 5 rows gives a top of 5.
  if (FItemIndex < FTopIndex)
    FTopIndex = FItemIndex;
  else if (FItemIndex >= FTopIndex + VisibleItems())
    FTopIndex = FItemIndex - VisibleItems() + 1;
}

// ---- the scroll bar ----

bool TListBox::ScrollBarShown() const {
  return Count() > VisibleItems();
}

TRect TListBox::ScrollBarRect() const {
  // With no bar this rect is empty, so every part rect is empty too and every hit test misses.
  if (!ScrollBarShown()) return {};
  return {ClientWidth() - Edge - ScrollBarWidth, Edge, ClientWidth() - Edge, ClientHeight() - Edge};
}

TRect TListBox::UpArrowRect() const {
  const TRect bar = ScrollBarRect();
  // Each arrow is ScrollBarWidth tall but never more than half the bar, so on a bar under 32
  // pixels the arrows split it and the track is empty.
  return bar.IsEmpty()
             ? TRect{}
             : TRect{bar.Left, bar.Top, bar.Right, bar.Top + std::min(ScrollBarWidth, bar.Height() / 2)};
}

TRect TListBox::DownArrowRect() const {
  const TRect bar = ScrollBarRect();
  return bar.IsEmpty() ? TRect{}
                       : TRect{bar.Left, bar.Bottom - std::min(ScrollBarWidth, bar.Height() / 2), bar.Right,
                               bar.Bottom};
}

TRect TListBox::TrackRect() const {
  const TRect bar = ScrollBarRect();
  return bar.IsEmpty() ? TRect{} : TRect{bar.Left, UpArrowRect().Bottom, bar.Right, DownArrowRect().Top};
}

TRect TListBox::ThumbRect() const {
  const TRect track = TrackRect();
  if (track.IsEmpty()) return {};
  // As long against the track as the items shown against all of them, and as far down as the view.
  const int length = std::clamp(track.Height() * VisibleItems() / Count(),
                                std::min(SmallestThumb, track.Height()), track.Height());
  const int top =
      track.Top + (track.Height() - length) * std::min(FTopIndex, MaxTopIndex()) / std::max(MaxTopIndex(), 1);
  return {track.Left, top, track.Right, top + length};
}

TListBox::TBarPart TListBox::BarPartAt(TPoint client) const {
  const TRect thumb = ThumbRect();
  if (UpArrowRect().Contains(client)) return TBarPart::UpArrow;
  if (DownArrowRect().Contains(client)) return TBarPart::DownArrow;
  if (!TrackRect().Contains(client)) return TBarPart::None;
  if (thumb.Contains(client)) return TBarPart::Thumb;
  return client.Y < thumb.Top ? TBarPart::TrackAbove : TBarPart::TrackBelow;
}

// An arrow scrolls by one item, the track by a page.
void TListBox::ScrollBy(TBarPart part) {
  // Indexed by the part's numeric value, so the entries follow the order of TBarPart; the first
  // and last entries scroll nothing.
  const int pages[] = {0, -1, 1, -VisibleItems(), VisibleItems(), 0};
  SetTopIndex(FTopIndex + pages[static_cast<int>(part)]);
}

void TListBox::PressScrollBar(TPoint client) {
  const TBarPart part = BarPartAt(client);
  if (part == TBarPart::Thumb) {
    // The grab offset keeps the thumb from jumping so that its top lands under the pointer.
    FThumbGrab = client.Y - ThumbRect().Top;
    return;
  }
  ScrollBy(part);
  FHeldPart = part;
  FHeldAt = client;
  // The first repeat waits RepeatPause; RepeatScroll then shortens the interval to RepeatEvery.
  FRepeat.SetInterval(RepeatPause);
  FRepeat.SetEnabled(true);
}

// Held, the part scrolls again while the pointer stays on it (the track until the thumb reaches the
// pointer), as long as the button is down and the list can go further that way.
void TListBox::RepeatScroll() {
  FRepeat.SetInterval(RepeatEvery);
  const bool up = FHeldPart == TBarPart::UpArrow || FHeldPart == TBarPart::TrackAbove;
  // Repeating ends once capture is gone or the list cannot move further in the held direction.
  if (!MouseCapture() || (up ? FTopIndex <= 0 : FTopIndex >= MaxTopIndex())) {
    FHeldPart = TBarPart::None;
    FRepeat.SetEnabled(false);
  } else if (BarPartAt(FHeldAt) == FHeldPart) {
    ScrollBy(FHeldPart);
  }
}

void TListBox::MouseMove(TShiftState shift, int x, int y) {
  FHeldAt = TPoint{x, y};
  if (FThumbGrab) {
    // The thumb's top follows the pointer; the view takes the item nearest to where it stands.
    const TRect track = TrackRect(), thumb = ThumbRect();
    const int room = track.Height() - thumb.Height();
    // With a 100-pixel track, a 20-pixel thumb and MaxTopIndex 15, a thumb top 40 pixels down
    // gives (600 + 40) / 80 = 8; the half-room term rounds to the nearest item, and SetTopIndex
    // clamps anything beyond the ends.
    if (room > 0) SetTopIndex(((y - *FThumbGrab - track.Top) * MaxTopIndex() + room / 2) / room);
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    FThumbGrab.reset();
    // Releasing the left button ends both a thumb drag and any repeat.
    FHeldPart = TBarPart::None;
    FRepeat.SetEnabled(false);
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

bool TListBox::MouseWheel(TShiftState, int delta, TPoint) {
  if (!ScrollBarShown()) return false;
  // One notch up (WHEEL_DELTA) scrolls 3 items up; without a bar there is nothing to scroll, so
  // false is returned.
  SetTopIndex(FTopIndex - delta * WheelItems / WHEEL_DELTA);
  return true;
}

void TListBox::DblClick() {
  // A double click on the scroll bar is swallowed, so quick clicks on an arrow do not count as a
  // double click on the list.
  if (!FPressedBar) TCustomControl::DblClick();
}

// ---- items ----

int TListBox::ItemAtPos(TPoint client) const {
  const int right = ScrollBarShown() ? ScrollBarRect().Left : ClientWidth() - Edge;
  if (client.X < Edge || client.X >= right || client.Y < Edge) return -1;
  // With a top of 3 and 16-pixel rows, y = 40 gives 3 + 38 / 16 = 5; points below the last item
  // give -1.
  const int index = FTopIndex + (client.Y - Edge) / FItemHeight;
  return index < Count() ? index : -1;
}

void TListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // The flag is recorded for every button, so DblClick can tell whether the press landed on the
  // bar.
  FPressedBar = ScrollBarRect().Contains({x, y});
  if (button == TMouseButton::mbLeft && FPressedBar) {
    PressScrollBar({x, y});
  } else if (button == TMouseButton::mbLeft) {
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
  if (ScrollBarShown()) PaintScrollBar(canvas);
  const int right = ScrollBarShown() ? ScrollBarRect().Left : box.Right - Edge;
  // The edge and the scroll bar are already drawn before the clip narrows to the item area, so
  // rows cannot paint over them.
  TCanvasState state(canvas);
  canvas.IntersectClipRect({Edge, Edge, right, box.Bottom - Edge});
  canvas.SetBkMode(TBkMode::Transparent);
  // Stops at the last item or the bottom edge; a partly visible last row is drawn and clipped.
  for (int i = FTopIndex, y = Edge; i < Count() && y < box.Bottom - Edge; ++i, y += FItemHeight) {
    const TRect row{Edge, y, right, y + FItemHeight};
    const bool selected = i == FItemIndex;
    if (selected) canvas.FillRect(row, FShowFocus ? clHighlight : clBtnFace);
    canvas.SetTextColor(selected && FShowFocus ? clHighlightText : Font().Color());
    // OnDrawItem replaces only the text: the highlight fill and text colour are already set when
    // it runs.
    if (OnDrawItem)
      OnDrawItem(canvas, i, row, selected);
    else
      canvas.TextOut(row.Left + 2, row.Top + 1, FItems[static_cast<std::size_t>(i)]);
  }
}

void TListBox::PaintScrollBar(TCanvas& canvas) {
  canvas.FillRect(TrackRect(), clScrollBar);
  const TRect up = UpArrowRect(), down = DownArrowRect();
  canvas.DrawFrameControl(up, DFC_BUTTON, DFCS_BUTTONPUSH);
  canvas.DrawFrameControl(down, DFC_BUTTON, DFCS_BUTTONPUSH);
  // An arrow that cannot scroll further is grey.
  DrawArrow(canvas, up, true, FTopIndex > 0 ? clBtnText : clGrayText);
  DrawArrow(canvas, down, false, FTopIndex < MaxTopIndex() ? clBtnText : clGrayText);
  // The thumb is drawn last, on top of the track filled above.
  canvas.DrawFrameControl(ThumbRect(), DFC_BUTTON, DFCS_BUTTONPUSH);
}
