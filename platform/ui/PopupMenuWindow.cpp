/*
 * Shows popup menus and runs their modal tracking. A TPopupMenuWindow is one level: it keeps the
 * menu's visible items, measures each row's top once, draws the rows and maps points to rows.
 * TrackPopupMenu builds a TMenuTracker, whose FLevels holds the open levels from the root down to
 * the deepest. Run reads backend input itself and routes pointer, key and character events through
 * Highlight, Hover and Activate. This goes on until an item without sub-items is chosen or the
 * menu is dismissed. The global Tracking names the innermost tracker and is chained through
 * FOuter, so OpenMenuWindows reports the levels of the innermost tracking.
 */
#include "platform/ui/PopupMenuWindow.h"

#include "platform/backend/Backend.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawText.h"
#include "platform/ui/Hint.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowSystem.h"

#include <algorithm>
#include <cctype>

namespace {

// Border is the frame inset on every side; LineHeight is the height of a separator row.
constexpr int Border = 3;
constexpr int Gutter = 18; // the check mark's column on the left, the sub-menu arrow's on the right
constexpr int ShortCutGap = 24;
constexpr int LineHeight = 8;

TLogFont ItemFont(const TFont& font, const TMenuItem& item) {
  // The default item is measured and drawn in bold.
  return font.LogFont(0, item.Default() ? FW_BOLD : FW_NORMAL);
}

int TextWidth(const TLogFont& font, const std::string& text) {
  // An empty text measures 0 without calling GetTextExtent.
  return text.empty() ? 0 : GetTextExtent(font, text).Width;
}

} // namespace

TPopupMenuWindow::TPopupMenuWindow(TComponent* owner, TMenuItem& menu)
    : TFloatingForm(owner, TBackendWindowKind::Popup), FMenu(menu) {
  BeginLoad();
  SetColor(clMenu);
  // Hidden items are left out, so indexes into FItems and FTops, and the selection, count visible
  // items only.
  for (int i = 0; i < menu.Count(); ++i)
    if (menu.Items(i)->Visible()) FItems.push_back(menu.Items(i));
  Measure();
  EndLoad();
}

void TPopupMenuWindow::Measure() {
  // Fills FTops with each row's top plus one closing bottom, so row i spans FTops[i] to FTops[i +
  // 1]. Separators are 8 high, and text rows are the font height plus 5. With a 13-pixel font, two
  // text rows give tops 3, 21 and 39, and a height of 42.
  const int textHeight = GetTextMetrics(Font().LogFont()).Height;
  int captionWidth = 0;
  int shortCutWidth = 0;
  int y = Border;
  for (TMenuItem* item : FItems) {
    FTops.push_back(y);
    if (item->IsLine()) {
      y += LineHeight;
      continue;
    }
    const TLogFont font = ItemFont(Font(), *item);
    captionWidth = std::max(captionWidth, TextWidth(font, StripAccelerator(item->Caption()).Text));
    shortCutWidth = std::max(shortCutWidth, TextWidth(font, ShortCutToText(item->ShortCut())));
    y += textHeight + 5;
  }
  FTops.push_back(y);
  FShortCutLeft = Border + Gutter + captionWidth + ShortCutGap;
  // The width is the caption column, the gap and the shortcut column, set between two gutters and
  // two borders; without any shortcut, half the gap is given back. A 100-pixel caption and no
  // shortcut give FShortCutLeft 145 and a width of 154; a 40-pixel shortcut makes the width 206.
  const int width = FShortCutLeft + shortCutWidth + Gutter + Border - (shortCutWidth ? 0 : ShortCutGap / 2);
  SetBounds(Left(), Top(), width, y + Border);
}

TRect TPopupMenuWindow::ItemRect(int index) const {
  // Rows span the client width inside the border; an index outside the visible items throws
  // ERangeError.
  if (index < 0 || index >= static_cast<int>(FItems.size())) throw ERangeError();
  const auto i = static_cast<std::size_t>(index);
  return {Border, FTops[i], Width() - Border, FTops[i + 1]};
}

int TPopupMenuWindow::ItemAt(TPoint client) const {
  // Points on the border match no row and give -1.
  for (int i = 0; i < static_cast<int>(FItems.size()); ++i)
    if (ItemRect(i).Contains(client)) return i;
  return -1;
}

bool TPopupMenuWindow::Selectable(int index) const {
  // Out-of-range indexes, -1 included, are not selectable; neither are separators or disabled
  // items.
  if (index < 0 || index >= static_cast<int>(FItems.size())) return false;
  const TMenuItem* item = FItems[static_cast<std::size_t>(index)];
  return !item->IsLine() && item->Enabled();
}

void TPopupMenuWindow::Select(int index) {
  // Repaints only when the highlight changes; -1 clears it.
  if (index == FSelected) return;
  FSelected = index;
  Invalidate();
}

void TPopupMenuWindow::Paint() {
  TCanvas& canvas = Canvas();
  canvas.DrawFrameControl(ClientRect(), DFC_BUTTON, DFCS_BUTTONPUSH);
  for (int i = 0; i < static_cast<int>(FItems.size()); ++i)
    DrawItem(canvas, i);
}

void TPopupMenuWindow::DrawItem(TCanvas& canvas, int index) {
  const TMenuItem& item = *FItems[static_cast<std::size_t>(index)];
  const TRect r = ItemRect(index);
  if (item.IsLine()) {
    // A separator is a shadow line over a highlight line, centred in its row.
    const int mid = (r.Top + r.Bottom) / 2 - 1;
    canvas.DrawLine({r.Left + 1, mid}, {r.Right - 1, mid}, clBtnShadow);
    canvas.DrawLine({r.Left + 1, mid + 1}, {r.Right - 1, mid + 1}, clBtnHighlight);
    return;
  }
  const bool selected = index == FSelected;
  if (selected) canvas.FillRect(r, clHighlight);
  // The canvas state is restored when the item is done, so font and colours do not carry over into
  // the next row.
  TCanvasState state(canvas);
  canvas.SetFont(ItemFont(Font(), item));
  canvas.SetBkMode(TBkMode::Transparent);
  // Disabled items stay gray even under the highlight.
  const TColor ink = !item.Enabled() ? clGrayText : selected ? clHighlightText : clMenuText;
  canvas.SetTextColor(ink);
  const int textTop = r.Top + 2;
  if (!item.Enabled() && !selected) {
    // Embossed, as disabled items are drawn: a light copy below and to the right.
    canvas.SetTextColor(clBtnHighlight);
    DrawAccelText(canvas, r.Left + Gutter + 1, textTop + 1, item.Caption());
    canvas.SetTextColor(ink);
  }
  DrawAccelText(canvas, r.Left + Gutter, textTop, item.Caption());
  if (item.ShortCut() != scNone) canvas.TextOut(FShortCutLeft, textTop, ShortCutToText(item.ShortCut()));
  const int midY = (r.Top + r.Bottom) / 2;
  if (item.Checked()) {
    // The check mark is a tick from (x, midY - 1) down to (x + 3, midY + 2) and up to (x + 9, midY
    // - 4). It is drawn twice, one pixel apart, to make it two pixels thick.
    const int x = r.Left + 5;
    for (int k = 0; k < 2; ++k) {
      canvas.DrawLine({x, midY - 1 + k}, {x + 3, midY + 2 + k}, ink);
      canvas.DrawLine({x + 3, midY + 2 + k}, {x + 9, midY - 4 + k}, ink);
    }
  }
  if (item.Count() > 0) {
    // A sub-menu arrow is a right-pointing triangle, 4 wide and 8 high, in the right gutter.
    const int x = r.Right - Gutter / 2 - 2;
    canvas.FillRgn(TRegion::Polygon({{x, midY - 4}, {x + 4, midY}, {x, midY + 4}}, TFillMode::Alternate),
                   ink);
  }
}

// ---- tracking ----

namespace {

class TMenuTracker;
// The innermost tracker running, or null.
TMenuTracker* Tracking = nullptr;

class TMenuTracker {
public:
  // Saves the outer tracker, so a tracking started inside another one restores it when it ends;
  // the root level opens at once.
  TMenuTracker(TMenuItem& menu, TPoint at) : FStart(at) {
    FOuter = Tracking;
    Tracking = this;
    OpenLevel(menu, at, std::nullopt);
  }
  ~TMenuTracker() {
    // Levels are freed deepest first, and only then is Tracking restored.
    while (!FLevels.empty())
      CloseDeepest();
    Tracking = FOuter;
  }
  TMenuTracker(const TMenuTracker&) = delete;
  TMenuTracker& operator=(const TMenuTracker&) = delete;

  TMenuItem* Run();
  const std::vector<TPopupMenuWindow*>& Levels() const { return FLevels; }

private:
  void OpenLevel(TMenuItem& menu, TPoint at, std::optional<TRect> besideOf);
  void CloseDeepest();
  void CloseBelow(std::size_t level);
  void Handle(const TBackendEvent& e);
  void Unfocused(const TBackendEvent& e);
  bool IsLevel(TBackendWindow window) const;
  void KeepFocus();
  void Pointer(const TBackendEvent& e);
  void Key(uint32_t key);
  void Typed(uint32_t c);
  // The deepest level containing a screen point, or -1.
  int LevelAt(TPoint screen) const;
  // Highlights an item of a level and closes the deeper levels, except the item's own open sub-menu.
  void Highlight(std::size_t level, int index);
  // The same, and opens the item's sub-menu.
  void Hover(std::size_t level, int index);
  void Activate(std::size_t level, int index, bool fromKeyboard);
  void MoveInDeepest(int step);
  TPopupMenuWindow& Deepest() const { return *FLevels.back(); }

  std::vector<TPopupMenuWindow*> FLevels;
  TMenuTracker* FOuter = nullptr;
  TPoint FStart;
  bool FArmed = false; // a release may choose: the pointer moved or was pressed since the menu opened
  bool FDone = false;
  TMenuItem* FChosen = nullptr;
};

void TMenuTracker::OpenLevel(TMenuItem& menu, TPoint at, std::optional<TRect> besideOf) {
  TPopupMenuWindow& window = MakeComponent<TPopupMenuWindow>(Application, menu);
  // Without a Screen, the area is a square of 32768 pixels.
  const TRect area = Screen ? Screen->WorkAreaRect() : TRect{0, 0, 1 << 15, 1 << 15};
  int x = at.X;
  int y = at.Y;
  // Past the right or bottom edge the menu opens to the other side of the point (of its parent).
  if (x + window.Width() > area.Right)
    x = besideOf ? besideOf->Left - window.Width() + Border : x - window.Width();
  // Past the bottom, a sub-menu moves up just enough to end at the work-area bottom, while the
  // root menu opens above the point.
  if (y + window.Height() > area.Bottom) y = besideOf ? area.Bottom - window.Height() : y - window.Height();
  // Finally the menu is pushed inside the work area horizontally and below its top; the bottom is
  // not clamped again.
  x = std::max(area.Left, std::min(x, area.Right - window.Width()));
  y = std::max(area.Top, y);
  window.SetBounds(x, y, window.Width(), window.Height());
  FLevels.push_back(&window);
  window.SetVisible(true); // shown without taking the activation
}

void TMenuTracker::CloseDeepest() {
  TPopupMenuWindow* window = FLevels.back();
  FLevels.pop_back();
  window->Free();
}

void TMenuTracker::CloseBelow(std::size_t level) {
  // Keeps levels 0 to level open.
  while (FLevels.size() > level + 1)
    CloseDeepest();
}

int TMenuTracker::LevelAt(TPoint screen) const {
  // Searched from the deepest level, since a sub-menu may lie over its parent.
  for (int i = static_cast<int>(FLevels.size()) - 1; i >= 0; --i)
    if (FLevels[static_cast<std::size_t>(i)]->BoundsRect().Contains(screen)) return i;
  return -1;
}

void TMenuTracker::Highlight(std::size_t level, int index) {
  TPopupMenuWindow& window = *FLevels[level];
  // An item whose own sub-menu is the next level keeps that level open, so moving back onto the
  // item does not close and reopen it. Any other index, -1 included, closes every deeper level.
  const bool ownOpen = FLevels.size() > level + 1 && index >= 0 &&
                       &FLevels[level + 1]->Menu() == window.Items()[static_cast<std::size_t>(index)];
  if (!ownOpen) CloseBelow(level);
  window.Select(index);
}

void TMenuTracker::Hover(std::size_t level, int index) {
  Highlight(level, index);
  TPopupMenuWindow& window = *FLevels[level];
  // A sub-menu opens only when three things hold: no deeper level is still open after Highlight,
  // the item is selectable, and it has sub-items.
  if (FLevels.size() > level + 1 || !window.Selectable(index)) return;
  TMenuItem& item = *window.Items()[static_cast<std::size_t>(index)];
  if (item.Count() == 0) return;
  const TRect r = window.ItemRect(index);
  const TRect bounds = window.BoundsRect();
  // The sub-menu starts at the level's right edge less Border and at its top less Border. Rows
  // start Border pixels inside a window, so its first row lines up with the hovered one.
  OpenLevel(item, {bounds.Right - Border, bounds.Top + r.Top - Border}, bounds);
}

void TMenuTracker::Activate(std::size_t level, int index, bool fromKeyboard) {
  TPopupMenuWindow& window = *FLevels[level];
  if (!window.Selectable(index)) return;
  TMenuItem& item = *window.Items()[static_cast<std::size_t>(index)];
  // An item without sub-items becomes the result and ends Run. An item with sub-items opens, and
  // from the keyboard the highlight moves into the new level.
  if (item.Count() == 0) {
    FChosen = &item;
    FDone = true;
    return;
  }
  Hover(level, index);
  if (fromKeyboard && FLevels.size() > level + 1) MoveInDeepest(1);
}

void TMenuTracker::MoveInDeepest(int step) {
  TPopupMenuWindow& window = Deepest();
  const int count = static_cast<int>(window.Items().size());
  int index = window.Selected();
  for (int tries = 0; tries < count; ++tries) {
    // Steps wrap around and skip separators, but not disabled items: with 5 items, down from 4
    // goes to 0. With no highlight, down starts at the first row and up at the last. If every item
    // is a separator, nothing changes.
    index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
    if (!window.Items()[static_cast<std::size_t>(index)]->IsLine()) {
      Highlight(FLevels.size() - 1, index); // moving by keys opens no sub-menu on its own
      return;
    }
  }
}

void TMenuTracker::Pointer(const TBackendEvent& e) {
  // The loop reads the buttons itself, so it keeps the window system's record of those held.
  if (e.Kind != TBackendEventKind::MouseMove) {
    // Any button other than left and right counts as the middle one.
    const uint32_t flag = e.Button == TBackendButton::Left    ? MK_LBUTTON
                          : e.Button == TBackendButton::Right ? MK_RBUTTON
                                                              : MK_MBUTTON;
    uint32_t& held = WindowSystem().ButtonsDown;
    held = e.Kind == TBackendEventKind::ButtonDown ? held | flag : held & ~flag;
  }
  const int level = LevelAt(e.Screen);
  if (e.Kind == TBackendEventKind::ButtonDown && level < 0) {
    FDone = true; // a press outside dismisses the menu and goes no further
    return;
  }
  // Any press, or any move away from the point where the menu opened, arms it. A release at the
  // opening point with no press before it therefore chooses nothing.
  if (e.Kind == TBackendEventKind::ButtonDown || e.Screen != FStart) FArmed = true;
  if (level < 0) return;
  TPopupMenuWindow& window = *FLevels[static_cast<std::size_t>(level)];
  const int index = window.ItemAt(window.ScreenToClient(e.Screen));
  // Moves re-highlight only when the row changes; presses and releases always do.
  if (index != window.Selected() || e.Kind != TBackendEventKind::MouseMove)
    Hover(static_cast<std::size_t>(level), index);
  // A release over a border, a separator or a disabled row activates nothing, because Activate
  // checks Selectable.
  if (e.Kind == TBackendEventKind::ButtonUp && FArmed)
    Activate(static_cast<std::size_t>(level), index, false);
}

void TMenuTracker::Key(uint32_t key) {
  TPopupMenuWindow& window = Deepest();
  const std::size_t deepest = FLevels.size() - 1;
  switch (key) {
  case VK_UP:
    MoveInDeepest(-1);
    break;
  case VK_DOWN:
    MoveInDeepest(1);
    break;
  case VK_RIGHT:
    // Right enters the highlighted item's sub-menu, as Enter would; on a leaf it does nothing.
    if (window.Selectable(window.Selected()) &&
        window.Items()[static_cast<std::size_t>(window.Selected())]->Count())
      Activate(deepest, window.Selected(), true);
    break;
  case VK_LEFT:
    // Left and Escape close one level. At the root, Left does nothing and Escape dismisses the
    // menu.
    if (deepest > 0) CloseDeepest();
    break;
  case VK_RETURN:
  case VK_SPACE:
    Activate(deepest, window.Selected(), true);
    break;
  case VK_ESCAPE:
    if (deepest > 0)
      CloseDeepest();
    else
      FDone = true;
    break;
  // Alt and F10 dismiss all levels at once.
  case VK_MENU:
  case VK_F10:
    FDone = true;
    break;
  default:
    break;
  }
}

void TMenuTracker::Typed(uint32_t c) {
  // Space and control characters are ignored here, and Space acts through Key. The character is
  // compared in upper case with each selectable item's accelerator.
  if (c <= 32 || c == 127) return;
  const char32_t key = UpperLetter(c);
  TPopupMenuWindow& window = Deepest();
  std::vector<int> matches;
  for (int i = 0; i < static_cast<int>(window.Items().size()); ++i)
    if (window.Selectable(i) && AcceleratorKey(window.Items()[static_cast<std::size_t>(i)]->Caption()) == key)
      matches.push_back(i);
  // A single match acts at once, choosing a leaf or entering a sub-menu.
  if (matches.size() == 1) {
    Activate(FLevels.size() - 1, matches.front(), true);
  } else if (!matches.empty()) {
    // Several items share the letter: each press moves to the next of them.
    auto next = std::upper_bound(matches.begin(), matches.end(), window.Selected());
    // upper_bound gives the first match after the highlight, wrapping round. With matches 1, 4 and
    // 6, the highlight goes from 4 to 6 and from 6 to 1, and with no highlight to 1.
    Highlight(FLevels.size() - 1, next == matches.end() ? matches.front() : *next);
  }
}

void TMenuTracker::Handle(const TBackendEvent& e) {
  // Pointer, key and character events are used up here and never reach the windows underneath, and
  // KeyUp and PointerLeft are dropped. Events that break out of the switch still go on to
  // HandleBackendEvent.
  switch (e.Kind) {
  case TBackendEventKind::MouseMove:
  case TBackendEventKind::ButtonDown:
  case TBackendEventKind::ButtonUp:
    Pointer(e);
    return;
  case TBackendEventKind::KeyDown:
    Key(e.Key);
    return;
  case TBackendEventKind::KeyUp:
  case TBackendEventKind::PointerLeft:
    return;
  case TBackendEventKind::Char:
    Typed(e.Char);
    return;
  case TBackendEventKind::FocusLost:
    Unfocused(e);
    return;
  case TBackendEventKind::FocusGained:
    // When a menu level receives the keyboard, activation goes back to the program's active window
    // and the event is dropped.
    if (IsLevel(e.Window)) {
      KeepFocus();
      return;
    }
    FDone = true; // another window of the program took the keyboard
    break;
  case TBackendEventKind::Quit:
  case TBackendEventKind::CloseRequest:
    FDone = true; // the program is asked to close: the menu goes first
    break;
  default:
    break;
  }
  HandleBackendEvent(e);
}

bool TMenuTracker::IsLevel(TBackendWindow window) const {
  // Matches on the backend handle of each level's window.
  return std::any_of(FLevels.begin(), FLevels.end(),
                     [&](TPopupMenuWindow* level) { return level->Handle()->Backend == window; });
}

void TMenuTracker::KeepFocus() {
  if (HWND active = GetActiveWindow()) WindowSystem().Backend.ActivateWindow(active->Backend);
}

void TMenuTracker::Unfocused(const TBackendEvent& e) {
  // A desktop that gives the keyboard to a clicked window moves it to the menu itself; the menu
  // hands it back and goes on. Losing it to anything else dismisses the menu.
  TBackendEvent next;
  // Looks one event ahead. A loss followed by a level gaining the keyboard is swallowed together
  // with that gain. Otherwise the menu ends, the loss goes on to the program, and the event taken
  // ahead is handled rather than lost.
  const bool hasNext = TakeInput(next);
  if (hasNext && next.Kind == TBackendEventKind::FocusGained && IsLevel(next.Window)) {
    KeepFocus();
    return;
  }
  FDone = true;
  HandleBackendEvent(e);
  if (hasNext) Handle(next);
}

TMenuItem* TMenuTracker::Run() {
  // Ends when an item is chosen, the menu is dismissed, no level is left, or the program is
  // quitting. Backend input is taken before queued messages, and when neither is waiting the loop
  // sleeps in WaitMessage. An exception goes to the application handler, and the loop goes on.
  while (!FDone && !FLevels.empty()) {
    if (QuitRequested() || (Application && Application->Terminated())) break;
    try {
      TBackendEvent event;
      if (TakeInput(event))
        Handle(event);
      else if (!ProcessNextMessage(false))
        WaitMessage();
    } catch (...) {
      HandleApplicationException(std::current_exception());
    }
  }
  // Null when the menu was dismissed.
  return FChosen;
}

} // namespace

TMenuItem* TrackPopupMenu(TMenuItem& menu, TPoint at) {
  // Returns null without opening anything when there is no Application or no visible item.
  bool anyVisible = false;
  for (int i = 0; i < menu.Count(); ++i)
    anyVisible = anyVisible || menu.Items(i)->Visible();
  if (!Application || !anyVisible) return nullptr;
  ReleaseCapture();
  CancelHints();
  // The tracker's destructor frees every level once Run returns.
  TMenuTracker tracker(menu, at);
  return tracker.Run();
}

std::vector<TPopupMenuWindow*> OpenMenuWindows() {
  // A copy of the innermost tracking's levels, root first; empty when no menu is being tracked.
  return Tracking ? Tracking->Levels() : std::vector<TPopupMenuWindow*>{};
}
