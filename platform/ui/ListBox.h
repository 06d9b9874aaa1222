#pragma once
// TListBox: a column of text items in a sunken box, one of which may be selected. A click selects
// the item under the pointer, a double click runs OnDblClick on it; the owner moves the selection
// from the keyboard with MoveSelection. The selection is always scrolled into view. OnDrawItem,
// when set, draws an item in place of the plain text.

#include "platform/ui/CustomControl.h"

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
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int height);
  // How many whole items the box shows.
  int VisibleItems() const;
  int ItemAtPos(TPoint client) const; // -1 where there is no item
  // Whether the selection shows in the highlight colour (the list has the dialog's keys) or in gray.
  bool ShowFocus() const { return FShowFocus; }
  void SetShowFocus(bool show);

  TNotifyEvent OnChange; // the selection changed
  TDrawItemEvent OnDrawItem;

protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
  void ScrollIntoView();

  std::vector<std::string> FItems;
  int FItemIndex = -1;
  int FTopIndex = 0;
  int FItemHeight = 16;
  bool FShowFocus = true;
};
