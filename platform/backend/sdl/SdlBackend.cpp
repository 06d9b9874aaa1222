#include "platform/backend/sdl/SdlBackend.h"

#include "platform/backend/sdl/ProcessEnd.h"
#include "platform/backend/sdl/X11Desktop.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Enlarge.h"
#include "platform/gdi/Region.h"
#include "platform/rtl/Exceptions.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <cstdlib>
#include <deque>
#include <map>

namespace {

// The state a window has on the desktop, as far as the program knows: what it asked for last, or
// what the desktop reported since.
enum class TDesktopState { Hidden, Normal, Minimized, Maximized };

struct TSdlWindow {
  SDL_Window* Window = nullptr;
  Display* XDisplay = nullptr; // SDL's connection
  ::Window XWindow = 0;
  TRect Bounds; // as last asked for
  TBackendWindowStyle Style;
  TDesktopState State = TDesktopState::Hidden;
  bool Transparent = false; // 32-bit visual: pixels outside the shape are see-through under a compositor
  std::optional<TRegion> Shape;
};

// Windows that must never take the keyboard: the program maps them itself, since SDL gives the input
// focus to every window it shows when no window manager runs.
bool TakesNoFocus(TBackendWindowKind kind) {
  return kind == TBackendWindowKind::Hint || kind == TBackendWindowKind::Popup ||
         kind == TBackendWindowKind::Notification;
}

struct TCursorDeleter {
  void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};
using TCursorPtr = std::unique_ptr<SDL_Cursor, TCursorDeleter>;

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

uint32_t Modifiers() {
  const SDL_Keymod mod = SDL_GetModState();
  return ((mod & KMOD_SHIFT) ? kmShift : 0) | ((mod & KMOD_CTRL) ? kmCtrl : 0) |
         ((mod & KMOD_ALT) ? kmAlt : 0);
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

// Xlib's default error handler ends the program. A request naming a window that was destroyed a
// moment before (SDL wakes its event wait by sending an event to a window it remembers, which may be a
// dialog we just closed) is a harmless race, not a reason to lose the player's game, so those errors
// are dropped; every other error still goes to the handler that was there before. Such an error may
// only be read when SDL closes its connections at the end, so the handler must outlive SDL's video.
XErrorHandler PreviousErrorHandler = nullptr;

int TolerantErrorHandler(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  return PreviousErrorHandler ? PreviousErrorHandler(display, error) : 0;
}

void InstallTolerantErrorHandler() {
  const XErrorHandler previous = XSetErrorHandler(TolerantErrorHandler);
  if (previous != TolerantErrorHandler) PreviousErrorHandler = previous;
}

// Why the game cannot start without an X server, naming the display it tried.
std::string NoDisplayReason() {
  const char* display = std::getenv("DISPLAY");
  const std::string tried = display && *display
                                ? "the X display \"" + std::string(display) + "\" cannot be opened"
                                : "no X display is set (DISPLAY is empty)";
  return tried + "; the game needs an X server, which Wayland sessions provide through XWayland";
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
    // The windows are cut by X11 SHAPE regions, so only SDL's x11 driver will do, also in a Wayland
    // session (through XWayland). Another driver would run the game with no window at all.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    // Installed before SDL's video starts: SDL puts back the handler it found when its video ends,
    // and only then closes its connections, which reports the errors still on their way.
    InstallTolerantErrorHandler();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Exception(NoDisplayReason());
    LookAtDesktop();
    InstallProcessEndHandlers(); // signals and a lost X server end the game at once (ProcessEnd.h)
    SDL_StartTextInput();
    // The X server's own crossing and button events, for the pointer coming back after a press was
    // released outside the window (see TranslateX11Pointer).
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
    // Under a compositor a shaped window also gets a visual with opacity, since a compositor may
    // show the whole rectangle of a window whatever its SHAPE says. The hints are read by
    // SDL_CreateWindow alone.
    const VisualID transparent =
        FCompositor && style.Kind != TBackendWindowKind::Popup && style.Kind != TBackendWindowKind::Hint
            ? FTransparentVisual
            : 0;
    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, transparent ? std::to_string(transparent).c_str() : "");
    SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, WindowType(style.Kind));
    SDL_Window* window = SDL_CreateWindow(title.c_str(), bounds.Left, bounds.Top, std::max(bounds.Width(), 1),
                                          std::max(bounds.Height(), 1), WindowFlags(style));
    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, "");
    SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "");
    if (!window) throw Exception(std::string("Cannot create a window: ") + SDL_GetError());
    SDL_GetWindowSurface(window); // the framebuffer exists from now on, and so does the X11 window for good
    const TBackendWindow id = SDL_GetWindowID(window);
    TSdlWindow& w = FWindows[id];
    w = {.Window = window, .Bounds = bounds, .Style = style, .Transparent = transparent != 0, .Shape = {}};
    if (X11Handles(window, w.XDisplay, w.XWindow)) {
      x11desktop::DescribeWindow(w.XDisplay, w.XWindow, style);
      XFlush(w.XDisplay);
    }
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
    if (!w) return;
    if (visible) {
      w->State = TDesktopState::Normal;
      if (TakesNoFocus(w->Style.Kind) && w->XWindow)
        x11desktop::Map(w->XDisplay, w->XWindow);
      else
        SDL_ShowWindow(w->Window);
      // A window manager may place a window on its own when it maps it; ours keeps its place.
      SDL_SetWindowPosition(w->Window, w->Bounds.Left, w->Bounds.Top);
      ApplyShape(*w);
    } else {
      w->State = TDesktopState::Hidden;
      if (TakesNoFocus(w->Style.Kind) && w->XWindow)
        x11desktop::Withdraw(w->XDisplay, w->XWindow);
      else
        SDL_HideWindow(w->Window);
    }
  }

  void SetWindowBounds(TBackendWindow window, const TRect& bounds) override {
    TSdlWindow* w = Find(window);
    if (!w) return;
    const bool sized = bounds.Width() != w->Bounds.Width() || bounds.Height() != w->Bounds.Height();
    w->Bounds = bounds;
    SDL_SetWindowPosition(w->Window, bounds.Left, bounds.Top);
    if (sized) {
      SDL_SetWindowSize(w->Window, std::max(bounds.Width(), 1), std::max(bounds.Height(), 1));
      ApplyShape(*w);
    }
  }

  void SetWindowTitle(TBackendWindow window, const std::string& title) override {
    if (TSdlWindow* w = Find(window)) SDL_SetWindowTitle(w->Window, title.c_str());
  }

  void SetWindowTopMost(TBackendWindow window, bool topMost) override {
    if (TSdlWindow* w = Find(window)) SDL_SetWindowAlwaysOnTop(w->Window, topMost ? SDL_TRUE : SDL_FALSE);
  }

  void MinimizeWindow(TBackendWindow window) override {
    TSdlWindow* w = Find(window);
    if (!w) return;
    w->State = TDesktopState::Minimized;
    // Without a window manager nobody would keep the icon: the window is simply unmapped.
    if (HasWindowManager())
      SDL_MinimizeWindow(w->Window);
    else
      SDL_HideWindow(w->Window);
  }

  TRect MaximizeWindow(TBackendWindow window) override {
    TSdlWindow* w = Find(window);
    const TRect area = WorkArea();
    if (!w) return area;
    w->State = TDesktopState::Maximized;
    if (!HasWindowManager()) {
      // Nobody keeps a maximized state: the window takes the work area itself.
      SetWindowBounds(window, area);
      return area;
    }
    // The window manager records the state and gives the bounds; they arrive as Moved and Resized.
    w->Bounds = area;
    SDL_MaximizeWindow(w->Window);
    return area;
  }

  void RestoreWindow(TBackendWindow window) override {
    TSdlWindow* w = Find(window);
    if (!w) return;
    w->State = TDesktopState::Normal;
    SDL_ShowWindow(w->Window);
    SDL_RestoreWindow(w->Window);
    SDL_SetWindowPosition(w->Window, w->Bounds.Left, w->Bounds.Top);
    ApplyShape(*w);
  }

  void SetWindowOwner(TBackendWindow window, TBackendWindow owner) override {
    TSdlWindow* w = Find(window);
    TSdlWindow* o = Find(owner);
    if (w && w->XWindow) {
      x11desktop::SetOwner(w->XDisplay, w->XWindow, o ? o->XWindow : 0);
      XFlush(w->XDisplay);
    }
  }

  void SetWindowModal(TBackendWindow window, bool modal) override {
    TSdlWindow* w = Find(window);
    if (w && w->XWindow) {
      x11desktop::ChangeState(w->XDisplay, w->XWindow, "_NET_WM_STATE_MODAL", modal);
      XFlush(w->XDisplay);
    }
  }

  void SetWindowIcon(TBackendWindow window, const std::vector<const TBitmap*>& sizes) override {
    TSdlWindow* w = Find(window);
    if (w && w->XWindow) {
      x11desktop::SetIcon(w->XDisplay, w->XWindow, sizes);
      XFlush(w->XDisplay);
    }
  }

  void ActivateWindow(TBackendWindow window) override {
    if (TSdlWindow* w = Find(window)) {
      SDL_RaiseWindow(w->Window);
      SDL_SetWindowInputFocus(w->Window);
    }
  }

  void SetWindowShape(TBackendWindow window, const TRegion* shape) override {
    TSdlWindow* w = Find(window);
    if (!w) return;
    if (shape)
      w->Shape = shape->Clone();
    else
      w->Shape.reset();
    ApplyShape(*w);
  }

  void Present(TBackendWindow window, const TBitmap& pixels, const std::vector<TRect>& rects) override {
    TSdlWindow* w = Find(window);
    if (!w || pixels.Empty()) return;
    SDL_Surface* surface = SDL_GetWindowSurface(w->Window);
    if (!surface) return;
    const TRect whole{0, 0, std::min(pixels.Width(), surface->w), std::min(pixels.Height(), surface->h)};
    std::vector<SDL_Rect> updated;
    for (const TRect& r : rects) {
      const TRect c = r.Intersected(whole);
      if (c.IsEmpty()) continue;
      const uint8_t* src = pixels.ScanLine(c.Top) + c.Left * 4;
      auto* dst = static_cast<uint8_t*>(surface->pixels) + c.Top * surface->pitch +
                  c.Left * surface->format->BytesPerPixel;
      SDL_ConvertPixels(c.Width(), c.Height(), SDL_PIXELFORMAT_RGB888, src, pixels.RowBytes(),
                        surface->format->format, dst, surface->pitch);
      if (w->Transparent) ClearOutsideShape(*w, *surface, c);
      updated.push_back({c.Left, c.Top, c.Width(), c.Height()});
    }
    if (!updated.empty())
      SDL_UpdateWindowSurfaceRects(w->Window, updated.data(), static_cast<int>(updated.size()));
  }

  // Enlarges straight into the window surface, with no picture in between. A surface with the usual
  // 32-bit layout (an opacity byte or not) takes the pixels as they are; any other is converted row by row.
  void PresentScaled(TBackendWindow window, const TBitmap& pixels, const std::vector<TRect>& rects,
                     int scale) override {
    if (scale == 1) return Present(window, pixels, rects);
    TSdlWindow* w = Find(window);
    SDL_Surface* surface = w && !pixels.Empty() ? SDL_GetWindowSurface(w->Window) : nullptr;
    if (!surface) return;
    const SDL_PixelFormat& format = *surface->format;
    const bool direct = format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 && format.Gmask == 0xFF00 &&
                        format.Bmask == 0xFF;
    const TRect whole{0, 0, std::min(pixels.Width(), surface->w / scale),
                      std::min(pixels.Height(), surface->h / scale)};
    std::vector<uint8_t> rows(direct ? 0 : static_cast<std::size_t>(whole.Width()) * scale * scale * 4);
    std::vector<SDL_Rect> updated;
    for (const TRect& r : rects) {
      const TRect c = r.Intersected(whole);
      if (c.IsEmpty()) continue;
      auto* dst = static_cast<uint8_t*>(surface->pixels) + c.Top * scale * surface->pitch +
                  c.Left * scale * format.BytesPerPixel;
      if (direct) {
        EnlargePixels(pixels.ScanLine(c.Top) + c.Left * 4, pixels.RowBytes(), c.Width(), c.Height(), scale,
                      dst, surface->pitch, format.Amask);
      } else {
        const int rowBytes = c.Width() * scale * 4;
        for (int y = c.Top; y < c.Bottom; ++y, dst += surface->pitch * scale) {
          EnlargePixels(pixels.ScanLine(y) + c.Left * 4, 0, c.Width(), 1, scale, rows.data(), rowBytes);
          SDL_ConvertPixels(c.Width() * scale, scale, SDL_PIXELFORMAT_RGB888, rows.data(), rowBytes,
                            format.format, dst, surface->pitch);
        }
      }
      const TRect enlarged{c.Left * scale, c.Top * scale, c.Right * scale, c.Bottom * scale};
      if (w->Transparent) ClearOutsideShape(*w, *surface, enlarged);
      updated.push_back({enlarged.Left, enlarged.Top, enlarged.Width(), enlarged.Height()});
    }
    if (!updated.empty())
      SDL_UpdateWindowSurfaceRects(w->Window, updated.data(), static_cast<int>(updated.size()));
  }

  // On a window with opacity, what lies outside its shape is made fully transparent, so that a
  // compositor that ignores SHAPE still shows the outline.
  static void ClearOutsideShape(const TSdlWindow& w, SDL_Surface& surface, const TRect& area) {
    if (!w.Shape) return;
    TRegion outside = TRegion::Rect(area.Left, area.Top, area.Right, area.Bottom);
    outside.CombineWith(*w.Shape, TCombineMode::Diff);
    for (const TRect& r : outside.Rects()) {
      SDL_Rect cut{r.Left, r.Top, r.Width(), r.Height()};
      SDL_FillRect(&surface, &cut, 0);
    }
  }

  TPoint PointerPosition() override { return ScreenPoint(); }

  void SetStandardCursor(TStandardCursor cursor) override {
    auto& slot = FStandard[cursor];
    if (!slot) slot.reset(SDL_CreateSystemCursor(SystemCursor(cursor)));
    if (slot) SDL_SetCursor(slot.get());
  }

  TBackendCursor CreateCursor(const TBitmap& image, TPoint hotSpot) override {
    TBitmap copy = image.Clone();
    copy.SetPixelFormat(TPixelFormat::pf32bit);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(copy.Bits(), copy.Width(), copy.Height(), 32,
                                                              copy.RowBytes(), SDL_PIXELFORMAT_BGRA32);
    if (!surface) return 0;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotSpot.X, hotSpot.Y);
    SDL_FreeSurface(surface);
    if (!cursor) return 0;
    const TBackendCursor id = FNextCursor++;
    FCursors[id].reset(cursor);
    return id;
  }

  void SetCursor(TBackendCursor cursor) override {
    auto it = FCursors.find(cursor);
    if (it != FCursors.end()) SDL_SetCursor(it->second.get());
  }

  void DestroyCursor(TBackendCursor cursor) override {
    auto it = FCursors.find(cursor);
    if (it == FCursors.end()) return;
    if (SDL_GetCursor() == it->second.get()) SetStandardCursor(TStandardCursor::Arrow);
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
    if (PollEvent(event)) return true;
    for (;;) {
      SDL_Event e;
      int got = 0;
      if (deadline) {
        const int32_t left = static_cast<int32_t>(*deadline - SDL_GetTicks());
        if (left <= 0) return false;
        got = SDL_WaitEventTimeout(&e, left);
      } else {
        got = SDL_WaitEvent(&e);
      }
      if (got) Translate(e);
      if (TakePending(event)) return true;
      if (!got && deadline) return false;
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
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) return ScreenRect();
    return Bounds(r.x, r.y, r.w, r.h);
  }

private:
  // What the X server offers for the windows to come: a compositor, and a visual with opacity.
  void LookAtDesktop() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    FCompositor = x11desktop::HasCompositor(display);
    FTransparentVisual = FCompositor ? x11desktop::TransparentVisual(display) : 0;
    if (!FTransparentVisual) FCompositor = false;
    XCloseDisplay(display);
  }

  static Uint32 WindowFlags(const TBackendWindowStyle& style) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!style.Decorated) flags |= SDL_WINDOW_BORDERLESS;
    if (style.TopMost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    // A window of fixed size tells the window manager so, and would then not be maximized by it.
    if (style.Resizable ||
        (style.Kind == TBackendWindowKind::Normal && style.Maximizable && !style.Decorated))
      flags |= SDL_WINDOW_RESIZABLE;
    switch (style.Kind) {
    case TBackendWindowKind::Hint:
      flags |= SDL_WINDOW_TOOLTIP;
      break;
    case TBackendWindowKind::Popup:
      flags |= SDL_WINDOW_POPUP_MENU;
      break;
    case TBackendWindowKind::Notification:
      flags |= SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
      break;
    default:
      break;
    }
    return flags;
  }

  // The _NET_WM_WINDOW_TYPE of the kinds SDL has no flag for ("": SDL's own choice).
  static const char* WindowType(TBackendWindowKind kind) {
    switch (kind) {
    case TBackendWindowKind::Dialog:
      return "_NET_WM_WINDOW_TYPE_DIALOG";
    case TBackendWindowKind::Notification:
      return "_NET_WM_WINDOW_TYPE_NOTIFICATION";
    default:
      return "";
    }
  }

  TSdlWindow* Find(TBackendWindow window) {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : &it->second;
  }

  static SDL_SystemCursor SystemCursor(TStandardCursor cursor) {
    switch (cursor) {
    case TStandardCursor::IBeam:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case TStandardCursor::Wait:
      return SDL_SYSTEM_CURSOR_WAIT;
    case TStandardCursor::Cross:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case TStandardCursor::SizeNWSE:
      return SDL_SYSTEM_CURSOR_SIZENWSE;
    case TStandardCursor::SizeNESW:
      return SDL_SYSTEM_CURSOR_SIZENESW;
    case TStandardCursor::SizeWE:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case TStandardCursor::SizeNS:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case TStandardCursor::SizeAll:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    case TStandardCursor::No:
      return SDL_SYSTEM_CURSOR_NO;
    case TStandardCursor::Hand:
      return SDL_SYSTEM_CURSOR_HAND;
    default:
      return SDL_SYSTEM_CURSOR_ARROW;
    }
  }

  // The X11 display and window behind an SDL window; none on another video system.
  static bool X11Handles(SDL_Window* window, Display*& display, Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
  }

  // Sets the window's bounding shape to its region (y-x banded rectangles), or makes it rectangular.
  static void ApplyShape(const TSdlWindow& w) {
    Display* display = w.XDisplay;
    const Window xwindow = w.XWindow;
    if (!xwindow) return;
    int eventBase = 0, errorBase = 0;
    if (!XShapeQueryExtension(display, &eventBase, &errorBase)) return;
    if (!w.Shape) {
      XShapeCombineMask(display, xwindow, ShapeBounding, 0, 0, None, ShapeSet);
    } else {
      std::vector<XRectangle> rects;
      for (const TRect& r : w.Shape->Rects())
        rects.push_back({static_cast<short>(r.Left), static_cast<short>(r.Top),
                         static_cast<unsigned short>(r.Width()), static_cast<unsigned short>(r.Height())});
      XShapeCombineRectangles(display, xwindow, ShapeBounding, 0, 0, rects.data(),
                              static_cast<int>(rects.size()), ShapeSet, YXBanded);
    }
    if (w.Transparent) {
      // What was shown before outside the new shape must not stay visible through the compositor.
      if (SDL_Surface* surface = SDL_GetWindowSurface(w.Window)) {
        ClearOutsideShape(w, *surface, {0, 0, surface->w, surface->h});
        SDL_UpdateWindowSurface(w.Window);
      }
    }
    XFlush(display);
  }

  bool HasWindowManager() {
    for (const auto& [id, w] : FWindows)
      if (w.XDisplay) return x11desktop::HasWindowManager(w.XDisplay);
    return false;
  }

  // Where the pointer is now, asked of the X server: SDL's global pointer state is refreshed by raw
  // input events only, and moves made through XTEST (or while another window had the pointer) can
  // leave it behind.
  TPoint ScreenPoint() {
    for (const auto& [id, w] : FWindows) {
      if (!w.XDisplay) continue;
      ::Window root = 0, child = 0;
      int x = 0, y = 0, wx = 0, wy = 0;
      unsigned mask = 0;
      if (XQueryPointer(w.XDisplay, DefaultRootWindow(w.XDisplay), &root, &child, &x, &y, &wx, &wy, &mask))
        return {x, y};
      break;
    }
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return {x, y};
  }

  // Where a pointer event happened, from the event itself: SDL's global pointer state is only
  // refreshed by button and raw input events, so it lags behind moves made through XTEST, and asking
  // the server gives where the pointer is by the time the event is read, which after a quick click
  // and move is elsewhere.
  TPoint EventPoint(uint32_t windowID, int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(windowID);
    if (!window) return ScreenPoint();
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
  void TranslateX11Pointer(const SDL_SysWMmsg& msg) {
    if (msg.subsystem != SDL_SYSWM_X11) return;
    const XEvent& event = msg.msg.x11.event;
    if (event.type == ButtonPress || event.type == ButtonRelease) {
      FButtonPoint = TPoint{event.xbutton.x_root, event.xbutton.y_root};
      return;
    }
    if (event.type != EnterNotify) return;
    const XCrossingEvent& crossing = event.xcrossing;
    for (const auto& [id, w] : FWindows) {
      if (w.XWindow == crossing.window) {
        FPending.push_back({.Kind = TBackendEventKind::MouseMove,
                            .Window = id,
                            .Screen = {crossing.x_root, crossing.y_root},
                            .Modifiers = Modifiers()});
        return;
      }
    }
  }

  void Translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_SYSWMEVENT:
      TranslateX11Pointer(*e.syswm.msg);
      break;
    case SDL_MOUSEMOTION:
      FPending.push_back({.Kind = TBackendEventKind::MouseMove,
                          .Window = e.motion.windowID,
                          .Screen = EventPoint(e.motion.windowID, e.motion.x, e.motion.y),
                          .Modifiers = Modifiers()});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      FPending.push_back({.Kind = e.type == SDL_MOUSEBUTTONDOWN ? TBackendEventKind::ButtonDown
                                                                : TBackendEventKind::ButtonUp,
                          .Window = e.button.windowID,
                          .Screen = FButtonPoint.value_or(ScreenPoint()),
                          .Button = Button(e.button.button),
                          .Clicks = e.button.clicks % 2 == 0 ? 2 : 1,
                          .Modifiers = Modifiers()});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (uint32_t vk = VirtualKey(e.key.keysym.sym))
        FPending.push_back(
            {.Kind = e.type == SDL_KEYDOWN ? TBackendEventKind::KeyDown : TBackendEventKind::KeyUp,
             .Window = e.key.windowID,
             .Key = vk,
             .Modifiers = Modifiers()});
      break;
    case SDL_TEXTINPUT:
      // With Alt or Ctrl held a key is a command, reported by its key event alone.
      if (!(Modifiers() & (kmAlt | kmCtrl))) AppendText(FPending, e.text.windowID, e.text.text);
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
    if (!w) return;
    auto push = [&](TBackendEventKind kind) { FPending.push_back({.Kind = kind, .Window = e.windowID}); };
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      push(TBackendEventKind::CloseRequest);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      push(TBackendEventKind::FocusGained);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      push(TBackendEventKind::FocusLost);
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

  void TranslateBoundsEvent(const SDL_WindowEvent& e, TSdlWindow& w) {
    if (e.event == SDL_WINDOWEVENT_MOVED) {
      // Only a window manager moves a window on its own (its frame, a maximized state); the echoes
      // of our own moves are dropped.
      if ((w.Style.Decorated || w.State == TDesktopState::Maximized) &&
          (e.data1 != w.Bounds.Left || e.data2 != w.Bounds.Top)) {
        w.Bounds = Bounds(e.data1, e.data2, w.Bounds.Width(), w.Bounds.Height());
        FPending.push_back({.Kind = TBackendEventKind::Moved, .Window = e.windowID, .Bounds = w.Bounds});
      }
    } else if (e.data1 != w.Bounds.Width() || e.data2 != w.Bounds.Height()) {
      w.Bounds = Bounds(w.Bounds.Left, w.Bounds.Top, e.data1, e.data2);
      FPending.push_back({.Kind = TBackendEventKind::Resized, .Window = e.windowID, .Bounds = w.Bounds});
    }
  }

  // SDL reports a change of a window's state both when the program made it and when the desktop did
  // (a task bar, a window manager, another X client mapping the window). The X server's own view is
  // compared with the state the program knows, so only the desktop's changes are reported, once.
  void FollowDesktopState(TBackendWindow id, TSdlWindow& w) {
    if (!w.XWindow || w.State == TDesktopState::Hidden) return;
    const bool viewable = x11desktop::IsMapped(w.XDisplay, w.XWindow);
    const bool maximized = HasWindowManager() && x11desktop::IsMaximized(w.XDisplay, w.XWindow);
    TDesktopState now = !viewable   ? TDesktopState::Minimized
                        : maximized ? TDesktopState::Maximized
                                    : TDesktopState::Normal;
    // Without a window manager nothing records a maximized state; a mapped window keeps the one it had.
    if (now == TDesktopState::Normal && w.State == TDesktopState::Maximized && !HasWindowManager())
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
    if (now != TDesktopState::Minimized)
      FPending.push_back({.Kind = TBackendEventKind::Exposed, .Window = id});
  }

  bool TakePending(TBackendEvent& event) {
    if (FPending.empty()) return false;
    event = FPending.front();
    FPending.pop_front();
    return true;
  }

  std::map<TBackendWindow, TSdlWindow> FWindows;
  std::map<TStandardCursor, TCursorPtr> FStandard;
  std::map<TBackendCursor, TCursorPtr> FCursors;
  TBackendCursor FNextCursor = 1;
  std::deque<TBackendEvent> FPending;
  std::optional<TPoint> FButtonPoint; // where the X server's last button event happened
  bool FCompositor = false;
  VisualID FTransparentVisual = 0;
};

} // namespace

std::unique_ptr<TBackend> CreateSdlBackend() {
  return std::make_unique<TSdlBackend>();
}
