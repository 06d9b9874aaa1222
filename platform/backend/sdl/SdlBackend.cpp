#include "platform/backend/sdl/SdlBackend.h"

#include "platform/backend/sdl/ProcessEnd.h"
#include "platform/backend/sdl/SdlEvents.h"
#include "platform/backend/sdl/SdlPresent.h"
#include "platform/backend/sdl/SdlWindows.h"
#include "platform/gdi/Bitmap.h"
#include "platform/rtl/Exceptions.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

struct TCursorDeleter {
  void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};
using TCursorPtr = std::unique_ptr<SDL_Cursor, TCursorDeleter>;

SDL_SystemCursor SystemCursor(TStandardCursor cursor) {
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

// Why SDL's video did not start, naming the display it tried and what went wrong: no display set,
// one that no X server serves, or one that answers while SDL fails on it for a reason of its own.
std::string VideoFailureReason(const std::string& sdlError) {
  const char* display = std::getenv("DISPLAY");
  const std::string needsX = "; the game needs an X server, which Wayland sessions provide through XWayland";
  if (!display || !*display) return "no X display is set (DISPLAY is empty)" + needsX;
  const std::string named = "the X display \"" + std::string(display) + "\"";
  const std::string why = sdlError.empty() ? "" : " (" + sdlError + ")";
  if (Display* probe = XOpenDisplay(display)) {
    XCloseDisplay(probe);
    return "the game's video could not start on " + named + why;
  }
  return named + " cannot be opened" + why + needsX;
}

// The backend itself: SDL's video and its hints, the windows (SdlWindows.h), presenting
// (SdlPresent.h), events (SdlEvents.h), cursors and time.
class TSdlBackend : public TBackend {
public:
  explicit TSdlBackend(const TApplicationIdentity& program) : FWindows(program) {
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Exception(VideoFailureReason(SDL_GetError()));
    FWindows.LookAtDesktop();
    // Signals and a lost X server end the program at once (ProcessEnd.h).
    InstallProcessEndHandlers(program.Name);
    SDL_StartTextInput();
    // The X server's own crossing and button events, for the pointer coming back after a press was
    // released outside the window (see TranslateX11Pointer).
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  }

  ~TSdlBackend() override {
    FCursors.clear();
    FStandard.clear();
    FWindows.DestroyRemaining();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  TBackendWindow CreateWindow(const TRect& bounds, const TBackendWindowStyle& style,
                              const std::string& title) override {
    return FWindows.Create(bounds, style, title);
  }
  void DestroyWindow(TBackendWindow window) override { FWindows.Destroy(window); }
  void SetWindowVisible(TBackendWindow window, bool visible) override {
    FWindows.SetVisible(window, visible);
  }
  void SetWindowBounds(TBackendWindow window, const TRect& bounds) override {
    FWindows.SetBounds(window, bounds);
  }
  void SetWindowTitle(TBackendWindow window, const std::string& title) override {
    FWindows.SetTitle(window, title);
  }
  void SetWindowTopMost(TBackendWindow window, bool topMost) override {
    FWindows.SetTopMost(window, topMost);
  }
  void MinimizeWindow(TBackendWindow window) override { FWindows.Minimize(window); }
  TRect MaximizeWindow(TBackendWindow window) override { return FWindows.Maximize(window); }
  void RestoreWindow(TBackendWindow window) override { FWindows.Restore(window); }
  void SetWindowOwner(TBackendWindow window, TBackendWindow owner) override {
    FWindows.SetOwner(window, owner);
  }
  void SetWindowModal(TBackendWindow window, bool modal) override { FWindows.SetModal(window, modal); }
  void SetWindowIcon(TBackendWindow window, const std::vector<const TBitmap*>& sizes) override {
    FWindows.SetIcon(window, sizes);
  }
  void ActivateWindow(TBackendWindow window) override { FWindows.Activate(window); }
  void SetWindowShape(TBackendWindow window, const TRegion* shape) override {
    FWindows.SetShape(window, shape);
  }

  void Present(TBackendWindow window, const TBitmap& pixels, const std::vector<TRect>& rects,
               int scale) override {
    if (const TSdlWindow* w = FWindows.Find(window)) PresentPixels(*w, pixels, rects, scale);
  }

  TPoint PointerPosition() override { return FWindows.PointerPosition(); }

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
    while (FEvents.Empty() && SDL_PollEvent(&e))
      FEvents.Translate(e);
    if (FEvents.Empty()) FEvents.FollowRefusedMinimizes(SDL_GetTicks());
    return FEvents.Take(event);
  }

  // Waits until the caller's deadline, waking also at a minimize's deadline to look at the window.
  bool WaitEvent(TBackendEvent& event, std::optional<uint32_t> deadline) override {
    if (PollEvent(event)) return true;
    for (;;) {
      std::optional<uint32_t> wake = FWindows.NextMinimizeDeadline();
      if (deadline && (!wake || static_cast<int32_t>(*deadline - *wake) < 0)) wake = deadline;
      SDL_Event e;
      int got = 0;
      if (wake) {
        const int32_t left = static_cast<int32_t>(*wake - SDL_GetTicks());
        got = left > 0 ? SDL_WaitEventTimeout(&e, left) : SDL_PollEvent(&e);
      } else {
        got = SDL_WaitEvent(&e);
      }
      if (got) FEvents.Translate(e);
      if (FEvents.Empty()) FEvents.FollowRefusedMinimizes(SDL_GetTicks());
      if (FEvents.Take(event)) return true;
      if (!got && deadline && static_cast<int32_t>(SDL_GetTicks() - *deadline) >= 0) return false;
    }
  }

  uint32_t Ticks() override { return SDL_GetTicks(); }
  TRect ScreenRect() override { return FWindows.ScreenRect(); }
  TRect WorkArea() override { return FWindows.WorkArea(); }

private:
  TSdlWindows FWindows;
  TSdlEventTranslator FEvents{FWindows};
  std::map<TStandardCursor, TCursorPtr> FStandard;
  std::map<TBackendCursor, TCursorPtr> FCursors;
  TBackendCursor FNextCursor = 1;
};

} // namespace

std::unique_ptr<TBackend> CreateSdlBackend(const TApplicationIdentity& program) {
  return std::make_unique<TSdlBackend>(program);
}
