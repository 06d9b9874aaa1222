#include "platform/backend/sdl/SdlBackend.h"

#include "platform/backend/sdl/ProcessEnd.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Region.h"
#include "platform/rtl/Exceptions.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xatom.h>
#include <X11/extensions/shape.h>

#include <cstdlib>
#include <deque>
#include <map>

namespace {

struct TSdlWindow {
  SDL_Window* Window = nullptr;
  TRect Bounds; // as last asked for
  bool Decorated = false;
  std::optional<TRegion> Shape;
};

struct TCursorDeleter {
  void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};
using TCursorPtr = std::unique_ptr<SDL_Cursor, TCursorDeleter>;

uint32_t VirtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<uint32_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<uint32_t>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return 0x70 + static_cast<uint32_t>(key - SDLK_F1);
  switch (key) {
  case SDLK_BACKSPACE: return 0x08;
  case SDLK_TAB: return 0x09;
  case SDLK_RETURN: case SDLK_KP_ENTER: return 0x0D;
  case SDLK_LSHIFT: case SDLK_RSHIFT: return 0x10;
  case SDLK_LCTRL: case SDLK_RCTRL: return 0x11;
  case SDLK_LALT: case SDLK_RALT: return 0x12;
  case SDLK_ESCAPE: return 0x1B;
  case SDLK_SPACE: return 0x20;
  case SDLK_PAGEUP: return 0x21;
  case SDLK_PAGEDOWN: return 0x22;
  case SDLK_END: return 0x23;
  case SDLK_HOME: return 0x24;
  case SDLK_LEFT: return 0x25;
  case SDLK_UP: return 0x26;
  case SDLK_RIGHT: return 0x27;
  case SDLK_DOWN: return 0x28;
  case SDLK_INSERT: return 0x2D;
  case SDLK_DELETE: return 0x2E;
  default: return 0;
  }
}

uint32_t Modifiers() {
  const SDL_Keymod mod = SDL_GetModState();
  return ((mod & KMOD_SHIFT) ? kmShift : 0) | ((mod & KMOD_CTRL) ? kmCtrl : 0) | ((mod & KMOD_ALT) ? kmAlt : 0);
}

TBackendButton Button(uint8_t button) {
  return button == SDL_BUTTON_RIGHT ? TBackendButton::Right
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

// Xlib's default error handler ends the program. A request naming a window that was destroyed a
// moment before (SDL wakes its event wait by sending an event to a window it remembers, which may be a
// dialog we just closed) is a harmless race, not a reason to lose the player's game, so those errors
// are dropped; every other error still goes to the handler that was there before.
XErrorHandler PreviousErrorHandler = nullptr;

int TolerantErrorHandler(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable)
    return 0;
  return PreviousErrorHandler ? PreviousErrorHandler(display, error) : 0;
}

void InstallTolerantErrorHandler() {
  const XErrorHandler previous = XSetErrorHandler(TolerantErrorHandler);
  if (previous != TolerantErrorHandler)
    PreviousErrorHandler = previous;
}

class TSdlBackend : public TBackend {
public:
  TSdlBackend() {
    // A software framebuffer keeps the X11 window that SDL made first; an accelerated one may
    // replace it behind the window surface, and a SHAPE region set on the first one would be lost.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A puzzle needs no screen-saver inhibition; asking for it starts a session-bus client (and, with
    // no bus running, a helper process) for nothing.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Without a session bus (a bare X server, a remote display), the bus library would start
    // dbus-launch to make one, which starts a daemon and writes files. The game needs no bus then.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      throw Exception(std::string("Cannot open the display: ") + SDL_GetError());
    InstallTolerantErrorHandler();
    InstallProcessEndHandlers(); // signals and a lost X server end the game at once (ProcessEnd.h)
    SDL_StartTextInput();
    // The X server's own crossing events, for the pointer coming back after a press was released
    // outside the window (see TranslateCrossing).
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  }

  ~TSdlBackend() override {
    FCursors.clear();
    FStandard.clear();
    for (auto& [id, w] : FWindows)
      SDL_DestroyWindow(w.Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  TBackendWindow CreateWindow(const TRect& bounds, const TBackendWindowStyle& style,
                              const std::string& title) override {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!style.Decorated)
      flags |= SDL_WINDOW_BORDERLESS;
    if (style.TopMost)
      flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (style.Resizable)
      flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), bounds.Left, bounds.Top, std::max(bounds.Width(), 1),
                                          std::max(bounds.Height(), 1), flags);
    if (!window)
      throw Exception(std::string("Cannot create a window: ") + SDL_GetError());
    SDL_GetWindowSurface(window); // the framebuffer exists from now on, and so does the X11 window for good
    const TBackendWindow id = SDL_GetWindowID(window);
    FWindows[id] = {window, bounds, style.Decorated, std::nullopt};
    return id;
  }

  void DestroyWindow(TBackendWindow window) override {
    if (TSdlWindow* w = Find(window)) {
      SDL_DestroyWindow(w->Window);
      FWindows.erase(window);
    }
  }

  void SetWindowVisible(TBackendWindow window, bool visible) override {
    TSdlWindow* w = Find(window);
    if (!w)
      return;
    if (visible) {
      SDL_ShowWindow(w->Window);
      // A window manager may place a window on its own when it maps it; ours keeps its place.
      SDL_SetWindowPosition(w->Window, w->Bounds.Left, w->Bounds.Top);
      ApplyShape(*w);
    } else {
      SDL_HideWindow(w->Window);
    }
  }

  void SetWindowBounds(TBackendWindow window, const TRect& bounds) override {
    TSdlWindow* w = Find(window);
    if (!w)
      return;
    const bool sized = bounds.Width() != w->Bounds.Width() || bounds.Height() != w->Bounds.Height();
    w->Bounds = bounds;
    SDL_SetWindowPosition(w->Window, bounds.Left, bounds.Top);
    if (sized) {
      SDL_SetWindowSize(w->Window, std::max(bounds.Width(), 1), std::max(bounds.Height(), 1));
      ApplyShape(*w);
    }
  }

  void SetWindowTitle(TBackendWindow window, const std::string& title) override {
    if (TSdlWindow* w = Find(window))
      SDL_SetWindowTitle(w->Window, title.c_str());
  }

  void SetWindowTopMost(TBackendWindow window, bool topMost) override {
    if (TSdlWindow* w = Find(window))
      SDL_SetWindowAlwaysOnTop(w->Window, topMost ? SDL_TRUE : SDL_FALSE);
  }

  void MinimizeWindow(TBackendWindow window) override {
    TSdlWindow* w = Find(window);
    if (!w)
      return;
    // Without a window manager nobody would keep the icon: the window is simply unmapped.
    if (HasWindowManager())
      SDL_MinimizeWindow(w->Window);
    else
      SDL_HideWindow(w->Window);
  }

  void RestoreWindow(TBackendWindow window) override {
    TSdlWindow* w = Find(window);
    if (!w)
      return;
    SDL_ShowWindow(w->Window);
    SDL_RestoreWindow(w->Window);
    SDL_SetWindowPosition(w->Window, w->Bounds.Left, w->Bounds.Top);
    ApplyShape(*w);
  }

  void ActivateWindow(TBackendWindow window) override {
    if (TSdlWindow* w = Find(window)) {
      SDL_RaiseWindow(w->Window);
      SDL_SetWindowInputFocus(w->Window);
    }
  }

  void SetWindowShape(TBackendWindow window, const TRegion* shape) override {
    TSdlWindow* w = Find(window);
    if (!w)
      return;
    if (shape)
      w->Shape = shape->Clone();
    else
      w->Shape.reset();
    ApplyShape(*w);
  }

  void Present(TBackendWindow window, const TBitmap& pixels, const std::vector<TRect>& rects) override {
    TSdlWindow* w = Find(window);
    if (!w || pixels.Empty())
      return;
    SDL_Surface* surface = SDL_GetWindowSurface(w->Window);
    if (!surface)
      return;
    const TRect whole{0, 0, std::min(pixels.Width(), surface->w), std::min(pixels.Height(), surface->h)};
    std::vector<SDL_Rect> updated;
    for (const TRect& r : rects) {
      const TRect c = r.Intersected(whole);
      if (c.IsEmpty())
        continue;
      const uint8_t* src = pixels.ScanLine(c.Top) + c.Left * 4;
      auto* dst = static_cast<uint8_t*>(surface->pixels) + c.Top * surface->pitch + c.Left * surface->format->BytesPerPixel;
      SDL_ConvertPixels(c.Width(), c.Height(), SDL_PIXELFORMAT_RGB888, src, pixels.RowBytes(), surface->format->format,
                        dst, surface->pitch);
      updated.push_back({c.Left, c.Top, c.Width(), c.Height()});
    }
    if (!updated.empty())
      SDL_UpdateWindowSurfaceRects(w->Window, updated.data(), static_cast<int>(updated.size()));
  }

  TPoint PointerPosition() override {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return {x, y};
  }

  void SetStandardCursor(TStandardCursor cursor) override {
    auto& slot = FStandard[cursor];
    if (!slot)
      slot.reset(SDL_CreateSystemCursor(SystemCursor(cursor)));
    if (slot)
      SDL_SetCursor(slot.get());
  }

  TBackendCursor CreateCursor(const TBitmap& image, TPoint hotSpot) override {
    TBitmap copy = image.Clone();
    copy.SetPixelFormat(TPixelFormat::pf32bit);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(copy.Bits(), copy.Width(), copy.Height(), 32,
                                                              copy.RowBytes(), SDL_PIXELFORMAT_BGRA32);
    if (!surface)
      return 0;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotSpot.X, hotSpot.Y);
    SDL_FreeSurface(surface);
    if (!cursor)
      return 0;
    const TBackendCursor id = FNextCursor++;
    FCursors[id].reset(cursor);
    return id;
  }

  void SetCursor(TBackendCursor cursor) override {
    auto it = FCursors.find(cursor);
    if (it != FCursors.end())
      SDL_SetCursor(it->second.get());
  }

  void DestroyCursor(TBackendCursor cursor) override {
    auto it = FCursors.find(cursor);
    if (it == FCursors.end())
      return;
    if (SDL_GetCursor() == it->second.get())
      SetStandardCursor(TStandardCursor::Arrow);
    FCursors.erase(it);
  }

  void SetPointerVisible(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }
  void SetPointerCapture(bool captured) override { SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE); }

  bool PollEvent(TBackendEvent& event) override {
    SDL_Event e;
    while (FPending.empty() && SDL_PollEvent(&e))
      Translate(e);
    return TakePending(event);
  }

  bool WaitEvent(TBackendEvent& event, std::optional<uint32_t> deadline) override {
    if (PollEvent(event))
      return true;
    for (;;) {
      SDL_Event e;
      int got = 0;
      if (deadline) {
        const int32_t left = static_cast<int32_t>(*deadline - SDL_GetTicks());
        if (left <= 0)
          return false;
        got = SDL_WaitEventTimeout(&e, left);
      } else {
        got = SDL_WaitEvent(&e);
      }
      if (got)
        Translate(e);
      if (TakePending(event))
        return true;
      if (!got && deadline)
        return false;
    }
  }

  uint32_t Ticks() override { return SDL_GetTicks(); }

  TRect ScreenRect() override {
    SDL_Rect r{0, 0, 0, 0};
    SDL_GetDisplayBounds(0, &r);
    return Bounds(r.x, r.y, r.w, r.h);
  }

  TRect WorkArea() override {
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0)
      return ScreenRect();
    return Bounds(r.x, r.y, r.w, r.h);
  }

private:
  TSdlWindow* Find(TBackendWindow window) {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : &it->second;
  }

  static SDL_SystemCursor SystemCursor(TStandardCursor cursor) {
    switch (cursor) {
    case TStandardCursor::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case TStandardCursor::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    case TStandardCursor::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case TStandardCursor::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case TStandardCursor::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case TStandardCursor::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case TStandardCursor::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case TStandardCursor::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case TStandardCursor::No: return SDL_SYSTEM_CURSOR_NO;
    case TStandardCursor::Hand: return SDL_SYSTEM_CURSOR_HAND;
    default: return SDL_SYSTEM_CURSOR_ARROW;
    }
  }

  // The X11 display and window behind an SDL window; none on another video system.
  static bool X11Handles(SDL_Window* window, Display*& display, Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
      return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
  }

  // Sets the window's bounding shape to its region (y-x banded rectangles), or makes it rectangular.
  static void ApplyShape(const TSdlWindow& w) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Handles(w.Window, display, xwindow))
      return;
    int eventBase = 0, errorBase = 0;
    if (!XShapeQueryExtension(display, &eventBase, &errorBase))
      return;
    if (!w.Shape) {
      XShapeCombineMask(display, xwindow, ShapeBounding, 0, 0, None, ShapeSet);
    } else {
      std::vector<XRectangle> rects;
      for (const TRect& r : w.Shape->Rects())
        rects.push_back({static_cast<short>(r.Left), static_cast<short>(r.Top), static_cast<unsigned short>(r.Width()),
                         static_cast<unsigned short>(r.Height())});
      XShapeCombineRectangles(display, xwindow, ShapeBounding, 0, 0, rects.data(), static_cast<int>(rects.size()),
                              ShapeSet, YXBanded);
    }
    XFlush(display);
  }

  bool HasWindowManager() {
    if (FWindows.empty())
      return false;
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Handles(FWindows.begin()->second.Window, display, xwindow))
      return true; // not X11: the desktop is a compositor that handles minimizing
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
      return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    const bool found = status == Success && data && count == 1;
    if (data)
      XFree(data);
    return found;
  }

  TPoint ScreenPoint() {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return {x, y};
  }

  // Where a motion event happened, from the event itself: SDL's global pointer state is only
  // refreshed by button and raw input events, so it lags behind moves made through XTEST.
  TPoint MotionPoint(const SDL_MouseMotionEvent& motion) {
    SDL_Window* window = SDL_GetWindowFromID(motion.windowID);
    if (!window)
      return ScreenPoint();
    int left = 0, top = 0;
    SDL_GetWindowPosition(window, &left, &top);
    return {left + motion.x, top + motion.y};
  }

  // When a press ends outside a shaped window, SDL keeps the window as the pointer's focus (it passes
  // over the leave that ends a grab) and so reports nothing when the pointer comes back: the server
  // sends only an enter, no motion. The enter is turned into a move here, so the control under the
  // pointer learns of it.
  void TranslateCrossing(const SDL_SysWMmsg& msg) {
    if (msg.subsystem != SDL_SYSWM_X11 || msg.msg.x11.event.type != EnterNotify)
      return;
    const XCrossingEvent& crossing = msg.msg.x11.event.xcrossing;
    for (const auto& [id, w] : FWindows) {
      Display* display = nullptr;
      Window xwindow = 0;
      if (X11Handles(w.Window, display, xwindow) && xwindow == crossing.window) {
        FPending.push_back({.Kind = TBackendEventKind::MouseMove, .Window = id,
                            .Screen = {crossing.x_root, crossing.y_root}, .Modifiers = Modifiers()});
        return;
      }
    }
  }

  void Translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_SYSWMEVENT:
      TranslateCrossing(*e.syswm.msg);
      break;
    case SDL_MOUSEMOTION:
      FPending.push_back({.Kind = TBackendEventKind::MouseMove, .Window = e.motion.windowID,
                          .Screen = MotionPoint(e.motion), .Modifiers = Modifiers()});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      FPending.push_back({.Kind = e.type == SDL_MOUSEBUTTONDOWN ? TBackendEventKind::ButtonDown
                                                                : TBackendEventKind::ButtonUp,
                          .Window = e.button.windowID,
                          .Screen = ScreenPoint(),
                          .Button = Button(e.button.button),
                          .Clicks = e.button.clicks % 2 == 0 ? 2 : 1,
                          .Modifiers = Modifiers()});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (uint32_t vk = VirtualKey(e.key.keysym.sym))
        FPending.push_back({.Kind = e.type == SDL_KEYDOWN ? TBackendEventKind::KeyDown : TBackendEventKind::KeyUp,
                            .Window = e.key.windowID,
                            .Key = vk,
                            .Modifiers = Modifiers()});
      break;
    case SDL_TEXTINPUT:
      // With Alt or Ctrl held a key is a command, reported by its key event alone.
      if (!(Modifiers() & (kmAlt | kmCtrl)))
        AppendText(FPending, e.text.windowID, e.text.text);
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

  void TranslateWindowEvent(const SDL_WindowEvent& e) {
    TSdlWindow* w = Find(e.windowID);
    if (!w)
      return;
    auto push = [&](TBackendEventKind kind) { FPending.push_back({.Kind = kind, .Window = e.windowID}); };
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: push(TBackendEventKind::CloseRequest); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: push(TBackendEventKind::FocusGained); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: push(TBackendEventKind::FocusLost); break;
    case SDL_WINDOWEVENT_EXPOSED: push(TBackendEventKind::Exposed); break;
    case SDL_WINDOWEVENT_LEAVE: push(TBackendEventKind::PointerLeft); break;
    case SDL_WINDOWEVENT_MOVED:
      // Only a window manager's frame moves a window on its own; the echoes of our own moves are dropped.
      if (w->Decorated && (e.data1 != w->Bounds.Left || e.data2 != w->Bounds.Top)) {
        w->Bounds = Bounds(e.data1, e.data2, w->Bounds.Width(), w->Bounds.Height());
        FPending.push_back({.Kind = TBackendEventKind::Moved, .Window = e.windowID, .Bounds = w->Bounds});
      }
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (e.data1 != w->Bounds.Width() || e.data2 != w->Bounds.Height()) {
        w->Bounds = Bounds(w->Bounds.Left, w->Bounds.Top, e.data1, e.data2);
        FPending.push_back({.Kind = TBackendEventKind::Resized, .Window = e.windowID, .Bounds = w->Bounds});
      }
      break;
    default:
      break;
    }
  }

  bool TakePending(TBackendEvent& event) {
    if (FPending.empty())
      return false;
    event = FPending.front();
    FPending.pop_front();
    return true;
  }

  std::map<TBackendWindow, TSdlWindow> FWindows;
  std::map<TStandardCursor, TCursorPtr> FStandard;
  std::map<TBackendCursor, TCursorPtr> FCursors;
  TBackendCursor FNextCursor = 1;
  std::deque<TBackendEvent> FPending;
};

} // namespace

std::unique_ptr<TBackend> CreateSdlBackend() { return std::make_unique<TSdlBackend>(); }
