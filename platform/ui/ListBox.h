#pragma once
// TListBox: a column of text items in a sunken box, one of which may be selected. A click selects
// the item under the pointer, a double click runs OnDblClick on it; the owner moves the selection
// from the keyboard with MoveSelection. The selection is always scrolled into view. OnDrawItem,
// when set, draws an item in place of the plain text.
//
// While there are more items than the box shows, a scroll bar stands at its right: its arrows
// scroll by an item, a press on its track by a page, and its thumb follows a drag. The wheel over
// the box scrolls by three items a notch. Scrolling moves the view only, never the selection.

#include "platform/ui/CustomControl.h"
#include "platform/ui/Timer.h"

#include <optional>
#include <string>
#include <vector>

using TDrawItemEvent = std::function<void(TCanvas& canvas, int index, const TRect& rect, bool selected)>;

class TListBox : public TCustomControl {
public:
  explicit TListBox(TComponent* owner);

  const std::vector<std::string>& Items() const { return FItems; }
  // Replaces the items; the selection goes (-1) and the list scrolls to its top.
  void SetItems(std::vector<std::string> items);
  int Count() const { return static_cast<int>(FItems.size()); }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int index); // -1 for none; clamped to the items
  // Moves the selection by delta items (from none: to the first), clamped to the list.
  void MoveSelection(int delta);
  int TopIndex() const { return FTopIndex; }
  // Scrolls so that the item stands at the top, as far as the last item allows.
  void SetTopIndex(int index);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int height);
  // How many whole items the box shows.
  int VisibleItems() const;
  int ItemAtPos(TPoint client) const; // -1 where there is no item
  // The scroll bar and its parts, in client coordinates; empty while the bar is not shown.
  bool ScrollBarShown() const;
  TRect ScrollBarRect() const;
  TRect UpArrowRect() const;
  TRect DownArrowRect() const;
  TRect ThumbRect() const;
  // Whether the selection shows in the highlight colour (the list has the dialog's keys) or in gray.
  bool ShowFocus() const { return FShowFocus; }
  void SetShowFocus(bool show);

  TNotifyEvent OnChange; // the selection changed
  TDrawItemEvent OnDrawItem;

protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  bool MouseWheel(TShiftState shift, int delta, TPoint screen) override;
  // A double click on the scroll bar is two presses on it, never a double click on an item.
  void DblClick() override;

private:
  void ScrollIntoView();
  int MaxTopIndex() const;
  TRect TrackRect() const;
  void PressScrollBar(TPoint client);
  enum class TBarPart { None, UpArrow, DownArrow, TrackAbove, TrackBelow, Thumb };
  TBarPart BarPartAt(TPoint client) const;
  void ScrollBy(TBarPart part);
  void RepeatScroll();
  void PaintScrollBar(TCanvas& canvas);

  std::vector<std::string> FItems;
  int FItemIndex = -1;
  int FTopIndex = 0;
  int FItemHeight = 16;
  bool FShowFocus = true;
  bool FPressedBar = false;      // the last press was on the scroll bar
  std::optional<int> FThumbGrab; // while the thumb is dragged: where on it the pointer took it
  // While an arrow or the track is held: which, where the pointer is, and the timer that scrolls again.
  TBarPart FHeldPart = TBarPart::None;
  TPoint FHeldAt;
  TTimer FRepeat{nullptr};
};
