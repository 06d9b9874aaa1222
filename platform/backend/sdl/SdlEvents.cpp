#include "platform/backend/sdl/SdlEvents.h"

#include "platform/backend/sdl/X11Desktop.h"

#include <SDL_syswm.h>

namespace {

uint32_t VirtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint32_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint32_t>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + static_cast<uint32_t>(key - SDLK_F1);
  switch (key) {
  case SDLK_BACKSPACE:
    return 0x08;
  case SDLK_TAB:
    return 0x09;
  case SDLK_RETURN:
  case SDLK_KP_ENTER:
    return 0x0D;
  case SDLK_LSHIFT:
  case SDLK_RSHIFT:
    return 0x10;
  case SDLK_LCTRL:
  case SDLK_RCTRL:
    return 0x11;
  case SDLK_LALT:
  case SDLK_RALT:
    return 0x12;
  case SDLK_ESCAPE:
    return 0x1B;
  case SDLK_SPACE:
    return 0x20;
  case SDLK_PAGEUP:
    return 0x21;
  case SDLK_PAGEDOWN:
    return 0x22;
  case SDLK_END:
    return 0x23;
  case SDLK_HOME:
    return 0x24;
  case SDLK_LEFT:
    return 0x25;
  case SDLK_UP:
    return 0x26;
  case SDLK_RIGHT:
    return 0x27;
  case SDLK_DOWN:
    return 0x28;
  case SDLK_INSERT:
    return 0x2D;
  case SDLK_DELETE:
    return 0x2E;
  default:
    return 0;
  }
}

// The modifiers of SDL's key state. SDL updates that state when it reads the X server's events, not
// when the program takes them from the queue: a Ctrl+O read in one go has Ctrl up again by the time O
// is taken. So keys carry the modifiers of their own event, and pointer events those of the X server's.
uint32_t Modifiers(uint16_t mod) {
  return ((mod & KMOD_SHIFT) ? kmShift : 0) | ((mod & KMOD_CTRL) ? kmCtrl : 0) |
         ((mod & KMOD_ALT) ? kmAlt : 0);
}

uint32_t X11Modifiers(unsigned state) {
  return ((state & ShiftMask) ? kmShift : 0) | ((state & ControlMask) ? kmCtrl : 0) |
         ((state & Mod1Mask) ? kmAlt : 0);
}

// Whether a focus event says where the keyboard now goes. A window manager's passing grab (a key
// combination it handles itself) and the pointer's place under a pointer-root focus do not.
bool MovesKeyboard(const XFocusChangeEvent& focus) {
  return focus.mode != NotifyGrab && focus.mode != NotifyUngrab && focus.detail != NotifyInferior &&
         focus.detail != NotifyPointer;
}

TBackendButton Button(uint8_t button) {
  return button == SDL_BUTTON_RIGHT    ? TBackendButton::Right
         : button == SDL_BUTTON_MIDDLE ? TBackendButton::Middle
                                       : TBackendButton::Left;
}

// Appends the code points of a UTF-8 text as character events.
void AppendText(std::deque<TBackendEvent>& out, TBackendWindow window, const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    uint32_t cp = *p;
    int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
    cp &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
    ++p;
    for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p)
      cp = (cp << 6) | (*p & 0x3F);
    out.push_back({.Kind = TBackendEventKind::Char, .Window = window, .Char = cp});
  }
}

} // namespace

// Where a pointer event happened, from the event itself: SDL's global pointer state is only
// refreshed by button and raw input events, so it lags behind moves made through XTEST, and asking
// the server gives where the pointer is by the time the event is read, which after a quick click
// and move is elsewhere.
TPoint TSdlEventTranslator::EventPoint(uint32_t windowID, int x, int y) const {
  SDL_Window* window = SDL_GetWindowFromID(windowID);
  if (!window) return FWindows.PointerPosition();
  int left = 0, top = 0;
  SDL_GetWindowPosition(window, &left, &top);
  return {left + x, top + y};
}

// When a press ends outside a shaped window, SDL keeps the window as the pointer's focus (it passes
// over the leave that ends a grab) and so reports nothing when the pointer comes back: the server
// sends only an enter, no motion. The enter is turned into a move here, so the control under the
// pointer learns of it.
// SDL's button events carry the place of SDL's last motion event, stale in that case too; the X
// server's button event, which SDL hands over just before its own, says where the press was.
void TSdlEventTranslator::TranslateX11Pointer(const XEvent& event) {
  if (event.type == ButtonPress || event.type == ButtonRelease) {
    FButtonPoint = TPoint{event.xbutton.x_root, event.xbutton.y_root};
    FPointerModifiers = X11Modifiers(event.xbutton.state);
    return;
  }
  if (event.type == MotionNotify) {
    FPointerModifiers = X11Modifiers(event.xmotion.state);
    return;
  }
  if (event.type != EnterNotify) return;
  const XCrossingEvent& crossing = event.xcrossing;
  FPointerModifiers = X11Modifiers(crossing.state);
  if (const TBackendWindow id = FWindows.FindX11(crossing.window))
    FPending.push_back({.Kind = TBackendEventKind::MouseMove,
                        .Window = id,
                        .Screen = {crossing.x_root, crossing.y_root},
                        .Modifiers = FPointerModifiers});
}

// The keyboard goes where the X server sends it, from the moment it does. SDL's own idea of the focus
// follows later (after a grab, or while it waits out a mode change) and a key read meanwhile carries
// another window or none. So the focus changes are taken from the X server's events, in their order
// among the keys, and every key names the window the X server gave it to.
void TSdlEventTranslator::TranslateX11Keyboard(const XEvent& event) {
  if (event.type == KeyPress || event.type == KeyRelease) {
    FKeyWindow = FWindows.FindX11(event.xkey.window);
    return;
  }
  if (event.type != FocusIn && event.type != FocusOut) return;
  const XFocusChangeEvent& focus = event.xfocus;
  const TBackendWindow id = FWindows.FindX11(focus.window);
  if (!id || !MovesKeyboard(focus)) return;
  if (event.type == FocusIn) {
    FKeyWindow = id;
    FPending.push_back({.Kind = TBackendEventKind::FocusGained, .Window = id});
  } else {
    if (FKeyWindow == id) FKeyWindow = 0;
    FPending.push_back({.Kind = TBackendEventKind::FocusLost, .Window = id});
  }
}

void TSdlEventTranslator::Translate(const SDL_Event& e) {
  switch (e.type) {
  case SDL_SYSWMEVENT:
    if (e.syswm.msg->subsystem == SDL_SYSWM_X11) {
      TranslateX11Pointer(e.syswm.msg->msg.x11.event);
      TranslateX11Keyboard(e.syswm.msg->msg.x11.event);
      TranslateX11Placement(e.syswm.msg->msg.x11.event);
    }
    break;
  case SDL_MOUSEMOTION:
    FPending.push_back({.Kind = TBackendEventKind::MouseMove,
                        .Window = e.motion.windowID,
                        .Screen = EventPoint(e.motion.windowID, e.motion.x, e.motion.y),
                        .Modifiers = FPointerModifiers});
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
    FPending.push_back(
        {.Kind = e.type == SDL_MOUSEBUTTONDOWN ? TBackendEventKind::ButtonDown : TBackendEventKind::ButtonUp,
         .Window = e.button.windowID,
         .Screen = FButtonPoint.value_or(FWindows.PointerPosition()),
         .Button = Button(e.button.button),
         .Clicks = e.button.clicks % 2 == 0 ? 2 : 1,
         .Modifiers = FPointerModifiers});
    break;
  case SDL_MOUSEWHEEL:
    // The X server reports the wheel as buttons 4 and 5, which SDL turns into these events; they go
    // to the window under the pointer, as a press would.
    if (e.wheel.y != 0)
      FPending.push_back({.Kind = TBackendEventKind::Wheel,
                          .Window = e.wheel.windowID,
                          .Screen = FButtonPoint.value_or(FWindows.PointerPosition()),
                          .Notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y,
                          .Modifiers = FPointerModifiers});
    break;
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    FKeyModifiers = Modifiers(e.key.keysym.mod);
    if (uint32_t vk = VirtualKey(e.key.keysym.sym))
      FPending.push_back(
          {.Kind = e.type == SDL_KEYDOWN ? TBackendEventKind::KeyDown : TBackendEventKind::KeyUp,
           .Window = FKeyWindow ? FKeyWindow : e.key.windowID,
           .Key = vk,
           .Modifiers = FKeyModifiers});
    break;
  case SDL_TEXTINPUT:
    // With Alt or Ctrl held a key is a command, reported by its key event alone. The text follows
    // the key that typed it.
    if (!(FKeyModifiers & (kmAlt | kmCtrl)))
      AppendText(FPending, FKeyWindow ? FKeyWindow : e.text.windowID, e.text.text);
    break;
  case SDL_WINDOWEVENT:
    TranslateWindowEvent(e.window);
    break;
  case SDL_QUIT:
    FPending.push_back({.Kind = TBackendEventKind::Quit});
    break;
  default:
    break;
  }
}

void TSdlEventTranslator::TranslateWindowEvent(const SDL_WindowEvent& e) {
  TSdlWindow* w = FWindows.Find(e.windowID);
  if (!w) return;
  auto push = [&](TBackendEventKind kind) { FPending.push_back({.Kind = kind, .Window = e.windowID}); };
  switch (e.event) {
  case SDL_WINDOWEVENT_CLOSE:
    push(TBackendEventKind::CloseRequest);
    break;
  case SDL_WINDOWEVENT_EXPOSED:
    push(TBackendEventKind::Exposed);
    break;
  case SDL_WINDOWEVENT_LEAVE:
    push(TBackendEventKind::PointerLeft);
    break;
  case SDL_WINDOWEVENT_HIDDEN:
  case SDL_WINDOWEVENT_MINIMIZED:
  case SDL_WINDOWEVENT_SHOWN:
  case SDL_WINDOWEVENT_RESTORED:
  case SDL_WINDOWEVENT_MAXIMIZED:
    FollowDesktopState(e.windowID, *w);
    break;
  case SDL_WINDOWEVENT_MOVED:
  case SDL_WINDOWEVENT_SIZE_CHANGED:
    // A window manager that ends the maximized state also gives the window its old bounds; the
    // form hears of the state first, so the new size meets the state it belongs to.
    if (w->State == TDesktopState::Maximized) FollowDesktopState(e.windowID, *w);
    TranslateBoundsEvent(e, *w);
    break;
  default:
    break;
  }
}

void TSdlEventTranslator::TranslateBoundsEvent(const SDL_WindowEvent& e, TSdlWindow& w) {
  if (e.event == SDL_WINDOWEVENT_MOVED) {
    FollowPosition(e.windowID, w);
  } else if (e.data1 != w.Bounds.Width() || e.data2 != w.Bounds.Height()) {
    w.Bounds = Bounds(w.Bounds.Left, w.Bounds.Top, e.data1, e.data2);
    FPending.push_back({.Kind = TBackendEventKind::Resized, .Window = e.windowID, .Bounds = w.Bounds});
  }
}

// SDL reports a change of a window's state both when the program made it and when the desktop did
// (a task bar, a window manager, another X client mapping the window). The X server's own view is
// compared with the state the program knows, so only the desktop's changes are reported, once.
void TSdlEventTranslator::FollowDesktopState(TBackendWindow id, TSdlWindow& w) {
  if (!w.XWindow || w.State == TDesktopState::Hidden) return;
  const bool viewable = x11desktop::IsMapped(w.XDisplay, w.XWindow);
  const bool maximized = FWindows.HasWindowManager() && x11desktop::IsMaximized(w.XDisplay, w.XWindow);
  TDesktopState now = !viewable   ? TDesktopState::Minimized
                      : maximized ? TDesktopState::Maximized
                                  : TDesktopState::Normal;
  // Without a window manager nothing records a maximized state; a mapped window keeps the one it had.
  if (now == TDesktopState::Normal && w.State == TDesktopState::Maximized && !FWindows.HasWindowManager())
    now = TDesktopState::Maximized;
  if (now == w.State) return;
  const TDesktopState was = w.State;
  w.State = now;
  const TBackendEventKind kind = now == TDesktopState::Minimized   ? TBackendEventKind::Minimized
                                 : now == TDesktopState::Maximized ? TBackendEventKind::Maximized
                                                                   : TBackendEventKind::Restored;
  // Back from an icon to the maximized state it had, the window is restored; its state is its own.
  if (was == TDesktopState::Minimized && now == TDesktopState::Maximized)
    FPending.push_back({.Kind = TBackendEventKind::Restored, .Window = id});
  else
    FPending.push_back({.Kind = kind, .Window = id});
  if (now != TDesktopState::Minimized) FPending.push_back({.Kind = TBackendEventKind::Exposed, .Window = id});
}

// A window manager places a window whenever it shows it, and SDL does not always report it: a dialog
// shown again under metacity is put below its frame's title while SDL still tells the place it had
// when it was hidden, and a click on it would then reach the wrong control. So every change of the
// window's placement at the X server is followed by asking the X server where the window is.
void TSdlEventTranslator::TranslateX11Placement(const XEvent& event) {
  if (event.type != ConfigureNotify && event.type != ReparentNotify && event.type != MapNotify) return;
  const ::Window xwindow = event.type == ConfigureNotify  ? event.xconfigure.window
                           : event.type == ReparentNotify ? event.xreparent.window
                                                          : event.xmap.window;
  if (const TBackendWindow id = FWindows.FindX11(xwindow))
    if (TSdlWindow* w = FWindows.Find(id)) FollowPosition(id, *w);
}

// Only a window manager moves a window on its own (its frame, a maximized state); the echoes of our
// own moves are dropped.
void TSdlEventTranslator::FollowPosition(TBackendWindow id, TSdlWindow& w) {
  if (!w.XWindow || !(w.Style.Decorated || w.State == TDesktopState::Maximized)) return;
  const std::optional<TPoint> at = x11desktop::ScreenPosition(w.XDisplay, w.XWindow);
  if (!at || (at->X == w.Bounds.Left && at->Y == w.Bounds.Top)) return;
  w.Bounds = Bounds(at->X, at->Y, w.Bounds.Width(), w.Bounds.Height());
  FPending.push_back({.Kind = TBackendEventKind::Moved, .Window = id, .Bounds = w.Bounds});
}

void TSdlEventTranslator::FollowRefusedMinimizes(uint32_t now) {
  for (TBackendWindow id : FWindows.MinimizesDue(now))
    if (TSdlWindow* w = FWindows.Find(id)) FollowDesktopState(id, *w);
}

bool TSdlEventTranslator::Take(TBackendEvent& event) {
  if (FPending.empty()) return false;
  event = FPending.front();
  FPending.pop_front();
  return true;
}
