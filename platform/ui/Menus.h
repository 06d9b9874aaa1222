#pragma once
// Popup menus: TMenuItem (a caption, a shortcut, the default, checked and enabled states, a click
// event and the sub-items it owns) and TPopupMenu, whose Popup opens the menu at a screen point and
// runs its modal tracking loop, and whose shortcut test clicks the item a key message stands for.
//
// A caption of "-" makes a separator line. "&" in a caption marks the key that chooses the item
// while its menu is open.

#include "platform/ui/Component.h"
#include "platform/ui/Control.h"
#include "platform/ui/Messages.h"

#include <cstdint>
#include <string>
#include <vector>

// A key with its modifiers: the virtual-key code in the low byte.
using TShortCut = uint16_t;
constexpr TShortCut scNone = 0;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

TShortCut ShortCut(WPARAM key, TShiftState shift);
// "Ctrl+O", "Alt+F4", "Shift+Del", "F1"; empty for scNone.
std::string ShortCutToText(TShortCut shortCut);
// The shortcut a key message stands for. A key message carries Alt (bit 29 of LParam) but not Shift
// or Ctrl, which the caller passes when it knows them.
TShortCut ShortCutOfMessage(const TMessage& message, TShiftState held = 0);

class TMenuItem : public TComponent {
public:
  explicit TMenuItem(TComponent* owner) : TComponent(owner) {}

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& caption) { FCaption = caption; }
  bool IsLine() const { return FCaption == "-"; }
  // The item a double click on the caption's system-menu picture runs; drawn bold.
  bool Default() const { return FDefault; }
  void SetDefault(bool value) { FDefault = value; }
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut shortCut) { FShortCut = shortCut; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled) { FEnabled = enabled; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool visible) { FVisible = visible; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool checked) { FChecked = checked; }

  // Sub-items, owned by this item, in menu order.
  TMenuItem& Add(const std::string& caption = "");
  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int index) const; // raises the range error outside 0..count-1
  TMenuItem* Parent() const { return FParent; }
  // The enabled, visible item of this sub-tree whose shortcut is shortCut, or none.
  TMenuItem* FindShortCut(TShortCut shortCut);

  TNotifyEvent OnClick;
  virtual void Click();

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  std::string FCaption;
  bool FDefault = false;
  TShortCut FShortCut = scNone;
  bool FEnabled = true;
  bool FVisible = true;
  bool FChecked = false;
  TMenuItem* FParent = nullptr;
  std::vector<TMenuItem*> FItems;
};

class TPopupMenu : public TComponent {
public:
  explicit TPopupMenu(TComponent* owner);

  // The invisible root whose sub-items are the menu.
  TMenuItem& Items() const { return *FItems; }
  // Opens the menu with its top-left corner at a screen point (moved to stay on the screen) and
  // tracks the mouse and the keyboard until an item is chosen or the menu is dismissed; then clicks
  // the chosen item. Returns when the menu is closed.
  void Popup(int x, int y);
  // The shortcut test: clicks the enabled item (sub-menus included) whose shortcut the key message
  // stands for; false when there is none.
  bool IsShortCut(const TMessage& message, TShiftState held = 0);

  TNotifyEvent OnPopup;

private:
  TMenuItem* FItems = nullptr; // owned as a component
};
