#include "platform/backend/sdl/SdlWindows.h"

#include "platform/backend/sdl/DesktopFacts.h"
#include "platform/backend/sdl/SdlPresent.h"
#include "platform/backend/sdl/X11Desktop.h"
#include "platform/rtl/Exceptions.h"

#include <SDL_syswm.h>
#include <X11/extensions/shape.h>
#include <algorithm>

namespace {

// How long a window manager may take to make an icon of a window before the window counts as kept.
constexpr uint32_t MinimizeAnswerTime = 1000;

// Windows that must never take the keyboard: the program maps them itself, since SDL gives the input
// focus to every window it shows when no window manager runs.
bool TakesNoFocus(TBackendWindowKind kind) {
  return kind == TBackendWindowKind::Hint || kind == TBackendWindowKind::Popup ||
         kind == TBackendWindowKind::Notification;
}

Uint32 WindowFlags(const TBackendWindowStyle& style) {
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (!style.Decorated) flags |= SDL_WINDOW_BORDERLESS;
  if (style.TopMost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  // A window of fixed size tells the window manager so, and would then not be maximized by it.
  if (style.Resizable || (style.Kind == TBackendWindowKind::Normal && style.Maximizable && !style.Decorated))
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
const char* WindowType(TBackendWindowKind kind) {
  switch (kind) {
  case TBackendWindowKind::Dialog:
    return "_NET_WM_WINDOW_TYPE_DIALOG";
  case TBackendWindowKind::Notification:
    return "_NET_WM_WINDOW_TYPE_NOTIFICATION";
  default:
    return "";
  }
}

// The X11 display and window behind an SDL window; none on another video system.
bool X11Handles(SDL_Window* window, Display*& display, Window& xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return true;
}

// Sets the window's bounding shape to its region (y-x banded rectangles), or makes it rectangular.
void ApplyShape(const TSdlWindow& w) {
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

} // namespace

void TSdlWindows::LookAtDesktop() {
  const std::optional<TDesktopFacts> facts = TakeDesktopFacts();
  if (!facts) return;
  FCompositor = facts->Compositor && facts->TransparentVisual != 0;
  FTransparentVisual = FCompositor ? facts->TransparentVisual : 0;
}

void TSdlWindows::DestroyRemaining() {
  for (auto& [id, w] : FWindows)
    SDL_DestroyWindow(w.Window);
  FWindows.clear();
}

TBackendWindow TSdlWindows::Create(const TRect& bounds, const TBackendWindowStyle& style,
                                   const std::string& title) {
  // Under a compositor a shaped window also gets a visual with opacity, since a compositor may show the
  // whole rectangle of a window whatever its SHAPE says. The hints are read by SDL_CreateWindow alone.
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
  w = TSdlWindow{};
  w.Window = window;
  w.Bounds = bounds;
  w.Style = style;
  w.Transparent = transparent != 0;
  if (X11Handles(window, w.XDisplay, w.XWindow)) {
    x11desktop::DescribeWindow(w.XDisplay, w.XWindow, style, FProgram);
    XFlush(w.XDisplay);
  }
  return id;
}

void TSdlWindows::Destroy(TBackendWindow window) {
  if (TSdlWindow* w = Find(window)) {
    SDL_DestroyWindow(w->Window);
    FWindows.erase(window);
  }
}

void TSdlWindows::SetVisible(TBackendWindow window, bool visible) {
  TSdlWindow* w = Find(window);
  if (!w) return;
  if (visible) {
    // A window maximized while hidden is mapped maximized.
    if (w->State != TDesktopState::Maximized) w->State = TDesktopState::Normal;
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

void TSdlWindows::SetBounds(TBackendWindow window, const TRect& bounds) {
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

void TSdlWindows::SetTitle(TBackendWindow window, const std::string& title) {
  if (TSdlWindow* w = Find(window)) SDL_SetWindowTitle(w->Window, title.c_str());
}

void TSdlWindows::SetTopMost(TBackendWindow window, bool topMost) {
  if (TSdlWindow* w = Find(window)) SDL_SetWindowAlwaysOnTop(w->Window, topMost ? SDL_TRUE : SDL_FALSE);
}

void TSdlWindows::Minimize(TBackendWindow window) {
  TSdlWindow* w = Find(window);
  if (!w) return;
  w->State = TDesktopState::Minimized;
  // Without a window manager nobody would keep the icon: the window is simply unmapped.
  if (HasWindowManager()) {
    SDL_MinimizeWindow(w->Window);
    // Not every window manager makes icons (weston's keeps the window in view at its normal size); a
    // window still in view a moment later takes the state the desktop gives it.
    w->MinimizeDeadline = SDL_GetTicks() + MinimizeAnswerTime;
  } else {
    SDL_HideWindow(w->Window);
  }
}

std::vector<TBackendWindow> TSdlWindows::MinimizesDue(uint32_t now) {
  std::vector<TBackendWindow> due;
  for (auto& [id, w] : FWindows)
    if (w.MinimizeDeadline && static_cast<int32_t>(now - *w.MinimizeDeadline) >= 0) {
      w.MinimizeDeadline.reset();
      due.push_back(id);
    }
  return due;
}

std::optional<uint32_t> TSdlWindows::NextMinimizeDeadline() const {
  std::optional<uint32_t> next;
  for (const auto& [id, w] : FWindows)
    if (w.MinimizeDeadline && (!next || static_cast<int32_t>(*w.MinimizeDeadline - *next) < 0))
      next = w.MinimizeDeadline;
  return next;
}

TRect TSdlWindows::Maximize(TBackendWindow window) {
  TSdlWindow* w = Find(window);
  const TRect area = WorkArea();
  if (!w) return area;
  w->State = TDesktopState::Maximized;
  if (!HasWindowManager()) {
    // Nobody keeps a maximized state: the window takes the work area itself.
    SetBounds(window, area);
    return area;
  }
  // The window manager records the state and gives the bounds; they arrive as Moved and Resized.
  w->Bounds = area;
  SDL_MaximizeWindow(w->Window);
  return area;
}

void TSdlWindows::Restore(TBackendWindow window) {
  TSdlWindow* w = Find(window);
  if (!w) return;
  w->State = TDesktopState::Normal;
  SDL_ShowWindow(w->Window);
  SDL_RestoreWindow(w->Window);
  SDL_SetWindowPosition(w->Window, w->Bounds.Left, w->Bounds.Top);
  ApplyShape(*w);
}

void TSdlWindows::SetOwner(TBackendWindow window, TBackendWindow owner) {
  TSdlWindow* w = Find(window);
  TSdlWindow* o = Find(owner);
  if (w && w->XWindow) {
    x11desktop::SetOwner(w->XDisplay, w->XWindow, o ? o->XWindow : 0);
    XFlush(w->XDisplay);
  }
}

void TSdlWindows::SetModal(TBackendWindow window, bool modal) {
  TSdlWindow* w = Find(window);
  if (w && w->XWindow) {
    x11desktop::ChangeState(w->XDisplay, w->XWindow, "_NET_WM_STATE_MODAL", modal);
    XFlush(w->XDisplay);
  }
}

void TSdlWindows::SetIcon(TBackendWindow window, const std::vector<const TBitmap*>& sizes) {
  TSdlWindow* w = Find(window);
  if (w && w->XWindow) {
    x11desktop::SetIcon(w->XDisplay, w->XWindow, sizes);
    XFlush(w->XDisplay);
  }
}

void TSdlWindows::Activate(TBackendWindow window) {
  if (TSdlWindow* w = Find(window)) {
    SDL_RaiseWindow(w->Window);
    SDL_SetWindowInputFocus(w->Window);
  }
}

void TSdlWindows::SetShape(TBackendWindow window, const TRegion* shape) {
  TSdlWindow* w = Find(window);
  if (!w) return;
  if (shape)
    w->Shape = shape->Clone();
  else
    w->Shape.reset();
  ApplyShape(*w);
}

TSdlWindow* TSdlWindows::Find(TBackendWindow window) {
  auto it = FWindows.find(window);
  return it == FWindows.end() ? nullptr : &it->second;
}

const TSdlWindow* TSdlWindows::Find(TBackendWindow window) const {
  auto it = FWindows.find(window);
  return it == FWindows.end() ? nullptr : &it->second;
}

TBackendWindow TSdlWindows::FindX11(::Window xwindow) const {
  for (const auto& [id, w] : FWindows)
    if (w.XWindow == xwindow) return id;
  return 0;
}

bool TSdlWindows::HasWindowManager() const {
  for (const auto& [id, w] : FWindows)
    if (w.XDisplay) return x11desktop::HasWindowManager(w.XDisplay);
  return false;
}

// Asked of the X server: SDL's global pointer state is refreshed by raw input events only, and moves
// made through XTEST (or while another window had the pointer) can leave it behind.
TPoint TSdlWindows::PointerPosition() const {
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

TRect TSdlWindows::ScreenRect() const {
  SDL_Rect r{0, 0, 0, 0};
  SDL_GetDisplayBounds(0, &r);
  return Bounds(r.x, r.y, r.w, r.h);
}

TRect TSdlWindows::WorkArea() const {
  SDL_Rect r{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &r) != 0) return ScreenRect();
  return Bounds(r.x, r.y, r.w, r.h);
}
