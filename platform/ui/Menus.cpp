/*
 * Encodes a key and its modifiers as one shortcut value, turns it into readable text, and reads it
 * out of key messages. Menu items own their sub-items as components and drop a sub-item from their
 * list when it is destroyed. TPopupMenu holds an invisible root item: Popup runs OnPopup, tracks
 * the menu, then clicks the chosen item. IsShortCut searches the tree for the key message's
 * shortcut and clicks the match.
 */
#include "platform/ui/Menus.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/MessageViews.h"
#include "platform/ui/PopupMenuWindow.h"

#include <algorithm>

namespace {

std::string KeyName(WPARAM key) {
  // For letters and digits the virtual-key code is the character itself.
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
  if (key >= VK_F1 && key <= VK_F12) return "F" + std::to_string(key - VK_F1 + 1);
  switch (key) {
  case VK_BACK:
    return "BkSp";
  case VK_TAB:
    return "Tab";
  case VK_RETURN:
    return "Enter";
  case VK_ESCAPE:
    return "Esc";
  case VK_SPACE:
    return "Space";
  case VK_PRIOR:
    return "PgUp";
  case VK_NEXT:
    return "PgDn";
  case VK_END:
    return "End";
  case VK_HOME:
    return "Home";
  case VK_LEFT:
    return "Left";
  case VK_UP:
    return "Up";
  case VK_RIGHT:
    return "Right";
  case VK_DOWN:
    return "Down";
  case VK_INSERT:
    return "Ins";
  case VK_DELETE:
    return "Del";
  default:
    // Keys without a name show their code, so code 186 gives "#186".
    return "#" + std::to_string(key);
  }
}

bool IsModifierKey(WPARAM key) {
  return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU;
}

} // namespace

TShortCut ShortCut(WPARAM key, TShiftState shift) {
  // The key keeps the low byte and the modifiers take the top bits, so Ctrl+O is 0x4F | 0x4000 =
  // 0x404F.
  TShortCut s = static_cast<TShortCut>(key & 0xFF);
  if (shift & ssShift) s |= scShift;
  if (shift & ssCtrl) s |= scCtrl;
  if (shift & ssAlt) s |= scAlt;
  return s;
}

std::string ShortCutToText(TShortCut shortCut) {
  if (shortCut == scNone) return {};
  std::string text;
  // Modifiers always come in the order Shift, Ctrl, Alt, whatever order they were pressed in.
  if (shortCut & scShift) text += "Shift+";
  if (shortCut & scCtrl) text += "Ctrl+";
  if (shortCut & scAlt) text += "Alt+";
  return text + KeyName(shortCut & 0xFF);
}

TShortCut ShortCutOfMessage(const TMessage& message, TShiftState held) {
  if (message.Msg != WM_KEYDOWN && message.Msg != WM_SYSKEYDOWN) return scNone;
  const TWMKey key(message);
  // A modifier pressed on its own is no shortcut; otherwise pressing Ctrl alone would look for an
  // item bound to the Ctrl key.
  if (IsModifierKey(key.CharCode)) return scNone;
  return ShortCut(key.CharCode, held | (key.AltDown ? ssAlt : 0));
}

// ---- items ----

TMenuItem& TMenuItem::Add(const std::string& caption) {
  // The sub-item is owned by this item, and FParent links it back for Parent().
  TMenuItem& item = MakeComponent<TMenuItem>(this);
  item.FCaption = caption;
  item.FParent = this;
  FItems.push_back(&item);
  return item;
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) throw ERangeError();
  return FItems[static_cast<std::size_t>(index)];
}

void TMenuItem::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove)
    std::erase_if(FItems, [&](TMenuItem* item) { return static_cast<TComponent*>(item) == component; });
  TComponent::Notification(component, operation);
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut) {
  if (shortCut == scNone) return nullptr;
  for (TMenuItem* item : FItems) {
    // A hidden or disabled item is skipped along with its whole sub-tree, since the search does
    // not descend into it.
    if (!item->FVisible || !item->FEnabled) continue;
    if (item->FShortCut == shortCut && !item->IsLine()) return item;
    // The search is depth-first in menu order, so when two items share a shortcut the first one
    // found wins.
    if (TMenuItem* found = item->FindShortCut(shortCut)) return found;
  }
  return nullptr;
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

// ---- the popup menu ----

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), FItems(&MakeComponent<TMenuItem>(this)) {}

void TPopupMenu::Popup(int x, int y) {
  // OnPopup runs before tracking starts, so changes it makes to the items are what the menu shows.
  if (OnPopup) OnPopup(this);
  // The chosen item is clicked after the menu has closed, so its handler sees the windows as they
  // were before the menu opened.
  if (TMenuItem* chosen = TrackPopupMenu(*FItems, {x, y})) chosen->Click();
}

bool TPopupMenu::IsShortCut(const TMessage& message, TShiftState held) {
  // A message that is not a key press gives scNone, for which FindShortCut finds nothing and the
  // test answers false.
  TMenuItem* item = FItems->FindShortCut(ShortCutOfMessage(message, held));
  if (!item) return false;
  item->Click();
  return true;
}
