#pragma once
// The windows of an open popup menu and its modal tracking loop. Each open level (the menu and each
// sub-menu opened from it) is a borderless window that stays on top and never takes the
// activation: the loop reads the pointer and the keyboard itself while it runs, and hands every
// other event and message (painting, timers, the desktop's notices) to the window system.
//
// Mouse: moving over an item highlights it and opens its sub-menu; releasing a button over an item
// chooses it (not the release of the press that opened the menu in place); a press outside every
// level dismisses the menu, and the press goes no further. Keys: Up and Down move, Right opens a
// sub-menu, Left closes one, Enter chooses, Escape closes a level, Alt and F10 dismiss; typing an
// item's underlined letter chooses it.

#include "platform/ui/FloatingForm.h"
#include "platform/ui/Menus.h"

class TPopupMenuWindow : public TFloatingForm {
public:
  TPopupMenuWindow(TComponent* owner, TMenuItem& menu);

  TMenuItem& Menu() const { return FMenu; }
  // The visible items, in order.
  const std::vector<TMenuItem*>& Items() const { return FItems; }
  int Selected() const { return FSelected; }
  void Select(int index); // -1 for none
  // The item at a point in client coordinates, or -1.
  int ItemAt(TPoint client) const;
  TRect ItemRect(int index) const; // client coordinates
  // Whether the item can be chosen or opened.
  bool Selectable(int index) const;

protected:
  void Paint() override;

private:
  void Measure();
  void DrawItem(TCanvas& canvas, int index);

  TMenuItem& FMenu;
  std::vector<TMenuItem*> FItems;
  std::vector<int> FTops; // each item's top, and the bottom of the last one
  int FSelected = -1;
  int FShortCutLeft = 0;
};

// Opens the menu's items at a screen point and tracks them; the chosen item, or none when the menu
// was dismissed. An empty menu opens nothing.
TMenuItem* TrackPopupMenu(TMenuItem& menu, TPoint at);
// The levels of the menu being tracked, the first one first; empty while no menu is open.
std::vector<TPopupMenuWindow*> OpenMenuWindows();
