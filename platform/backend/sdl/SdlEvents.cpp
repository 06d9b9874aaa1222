#include "platform/backend/sdl/SdlEvents.h"

#include "platform/backend/sdl/X11Desktop.h"
#include "platform/rtl/Utf8.h"

#include <SDL_syswm.h>
#include <cstdlib>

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

// The X server's buttons: 1 left, 2 middle, 3 right, 4 and 5 the wheel, 6 and 7 the wheel tilted,
// 8 and more the side buttons (taken as the left one, as SDL took them).
TBackendButton Button(unsigned button) {
  return button == Button3   ? TBackendButton::Right
         : button == Button2 ? TBackendButton::Middle
                             : TBackendButton::Left;
}

// Presses this close in time and place make a double click (SDL's own measures).
constexpr Time DoubleClickTime = 500;
constexpr int DoubleClickRadius = 32;

// Appends the characters of a UTF-8 text as character events.
void AppendText(std::deque<TBackendEvent>& out, TBackendWindow window, const std::string& text) {
  for (std::size_t at = 0; at < text.size(); at += Utf8Length(text, at))
    out.push_back({.Kind = TBackendEventKind::Char, .Window = window, .Char = Utf8Char(text, at)});
}

// The virtual key of a key: its character in the keyboard's layout where that is a Latin letter, a
// digit or a named key; for a key whose layout gives another letter (a Cyrillic one), the Latin letter
// or digit of its place on the keyboard, as the desktop's other programs take it, so Ctrl+O and the
// game's letter keys work whatever the layout.
uint32_t KeyOf(const SDL_Keysym& key) {
  if (const uint32_t vk = VirtualKey(key.sym)) return vk;
  if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
    return static_cast<uint32_t>('A' + (key.scancode - SDL_SCANCODE_A));
  if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9)
    return static_cast<uint32_t>('1' + (key.scancode - SDL_SCANCODE_1));
  return key.scancode == SDL_SCANCODE_0 ? '0' : 0;
}

// The letter a key gives in the keyboard's layout when it is not an ASCII one (SDL names such keys by
// their character), for the underlined letters of captions in other scripts; 0 otherwise.
uint32_t LayoutLetter(const SDL_Keysym& key) {
  const auto sym = static_cast<uint32_t>(key.sym);
  return sym >= 0x80 && !(sym & SDLK_SCANCODE_MASK) ? sym : 0;
}

} // namespace

// Where a pointer event happened, from the event itself: SDL's global pointer state is only
// refreshed by button and raw input events, so it lags behind moves made through XTEST, and asking
// the server gives where the pointer is by the time the event is read, which after a quick click
// and move is elsewhere.
// The window's place is the one this translator follows (SDL's may be stale, see LearnPosition).
TPoint TSdlEventTranslator::EventPoint(uint32_t windowID, int x, int y) const {
  const TSdlWindow* w = FWindows.Find(windowID);
  if (!w) return FWindows.PointerPosition();
  return {w->Bounds.Left + x, w->Bounds.Top + y};
}

// When a press ends outside a shaped window, SDL keeps the window as the pointer's focus (it passes
// over the leave that ends a grab) and so reports nothing when the pointer comes back: the server
// sends only an enter, no motion. The enter is turned into a move here, so the control under the
// pointer learns of it.
void TSdlEventTranslator::TranslateX11Pointer(const XEvent& event) {
  if (event.type == ButtonPress || event.type == ButtonRelease) {
    const XButtonEvent& button = event.xbutton;
    EndLostPresses(button.state);
    FPointerModifiers = X11Modifiers(button.state);
    LearnPosition(button.window, {button.x_root - button.x, button.y_root - button.y});
    TranslateX11Button(button);
    return;
  }
  if (event.type == MotionNotify) {
    const XMotionEvent& motion = event.xmotion;
    EndLostPresses(motion.state);
    FPointerModifiers = X11Modifiers(motion.state);
    LearnPosition(motion.window, {motion.x_root - motion.x, motion.y_root - motion.y});
    return;
  }
  if (event.type != EnterNotify) return;
  const XCrossingEvent& crossing = event.xcrossing;
  EndLostPresses(crossing.state);
  FPointerModifiers = X11Modifiers(crossing.state);
  LearnPosition(crossing.window, {crossing.x_root - crossing.x, crossing.y_root - crossing.y});
  if (const TBackendWindow id = FWindows.FindX11(crossing.window))
    FPending.push_back({.Kind = TBackendEventKind::MouseMove,
                        .Window = id,
                        .Screen = {crossing.x_root, crossing.y_root},
                        .Modifiers = FPointerModifiers});
}

// Presses and releases are the X server's, not SDL's: SDL drops a press of a button it believes is
// still down, and it believes so whenever the release went to a window not its own (a dialog that
// closed on the press, the button let go off every window of the game), so the player's next click
// was lost. Double clicks are counted on the server's clock, so a busy moment neither joins two slow
// clicks nor parts a quick pair.
void TSdlEventTranslator::TranslateX11Button(const XButtonEvent& event) {
  const TBackendWindow id = FWindows.FindX11(event.window);
  if (!id || event.button == 6 || event.button == 7) return;
  const bool press = event.type == ButtonPress;
  const TPoint at{event.x_root, event.y_root};
  if (event.button == Button4 || event.button == Button5) {
    // A notch of the wheel is a press; its release means nothing.
    if (press)
      FPending.push_back({.Kind = TBackendEventKind::Wheel,
                          .Window = id,
                          .Screen = at,
                          .Notches = event.button == Button4 ? 1 : -1,
                          .Modifiers = FPointerModifiers});
    return;
  }
  if (event.button >= Button1 && event.button <= Button3) {
    if (press) {
      FHeld |= 1u << event.button;
      FHeldWindow = id;
    } else {
      FHeld &= ~(1u << event.button);
    }
  }
  if (press) {
    const bool again = FLastPress && FLastPress->Button == event.button &&
                       event.time - FLastPress->Stamp <= DoubleClickTime &&
                       std::abs(at.X - FLastPress->At.X) <= DoubleClickRadius &&
                       std::abs(at.Y - FLastPress->At.Y) <= DoubleClickRadius;
    FLastPress = TPress{event.button, event.time, at, again ? FLastPress->Count + 1 : 1};
  }
  FPending.push_back({.Kind = press ? TBackendEventKind::ButtonDown : TBackendEventKind::ButtonUp,
                      .Window = id,
                      .Screen = at,
                      .Button = Button(event.button),
                      .Clicks = FLastPress && FLastPress->Count % 2 == 0 ? 2 : 1,
                      .Modifiers = FPointerModifiers});
}

// Now and then the release of a press on the game never reaches it (under metacity, about once in a
// hundred presses made just after the window shows: the X server sent the press and then the next
// press, with no release between). The game would go on holding the press: the control pressed keeps
// the pointer, and the player's next click goes to it and is lost. Every pointer event says which
// buttons the X server holds down; a press of ours not among them has ended, and ends here too, as a
// release far outside every window, so that nothing is clicked.
void TSdlEventTranslator::EndLostPresses(unsigned state) {
  static constexpr TPoint Nowhere{-30000, -30000};
  for (unsigned button = Button1; button <= Button3; ++button) {
    if (!(FHeld & (1u << button)) || (state & (Button1Mask << (button - Button1)))) continue;
    FHeld &= ~(1u << button);
    FPending.push_back({.Kind = TBackendEventKind::ButtonUp,
                        .Window = FHeldWindow,
                        .Screen = Nowhere,
                        .Button = Button(button),
                        .Modifiers = X11Modifiers(state)});
  }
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
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    FKeyModifiers = Modifiers(e.key.keysym.mod);
    if (uint32_t vk = KeyOf(e.key.keysym))
      FPending.push_back(
          {.Kind = e.type == SDL_KEYDOWN ? TBackendEventKind::KeyDown : TBackendEventKind::KeyUp,
           .Window = FKeyWindow ? FKeyWindow : e.key.windowID,
           .Key = vk,
           .Char = LayoutLetter(e.key.keysym),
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

void TSdlEventTranslator::FollowPosition(TBackendWindow id, TSdlWindow& w) {
  if (w.XWindow)
    if (const std::optional<TPoint> at = x11desktop::ScreenPosition(w.XDisplay, w.XWindow))
      MovedTo(id, w, *at);
}

// A pointer event tells where its window is: the pointer both on the screen and in the window. A
// window manager may move a window without a word to it (weston moves its frame into the work area
// just after mapping it, and no ConfigureNotify reaches the window): every click would then land as
// far off as the window was moved.
void TSdlEventTranslator::LearnPosition(::Window xwindow, TPoint at) {
  const TBackendWindow id = FWindows.FindX11(xwindow);
  if (TSdlWindow* w = id ? FWindows.Find(id) : nullptr) MovedTo(id, *w, at);
}

// Only a window manager moves a window on its own (its frame, a maximized state); the echoes of our
// own moves are dropped.
void TSdlEventTranslator::MovedTo(TBackendWindow id, TSdlWindow& w, TPoint at) {
  if (!(w.Style.Decorated || w.State == TDesktopState::Maximized)) return;
  if (at.X == w.Bounds.Left && at.Y == w.Bounds.Top) return;
  w.Bounds = Bounds(at.X, at.Y, w.Bounds.Width(), w.Bounds.Height());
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
