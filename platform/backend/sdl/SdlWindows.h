#pragma once
// The SDL backend's top-level windows: SDL windows with software framebuffers, the X11 windows behind
// them, their SHAPE regions, and the state each has on the desktop as far as the program knows.

#include "platform/backend/ApplicationIdentity.h"
#include "platform/backend/Backend.h"
#include "platform/gdi/Region.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the program asked for last, or what the desktop reported since.
enum class TDesktopState { Hidden, Normal, Minimized, Maximized };

struct TSdlWindow {
  SDL_Window* Window = nullptr;
  Display* XDisplay = nullptr; // SDL's connection
  ::Window XWindow = 0;
  TRect Bounds; // as last asked for
  TBackendWindowStyle Style;
  TDesktopState State = TDesktopState::Hidden;
  bool Transparent = false; // 32-bit visual: pixels outside the shape are see-through under a compositor
  // When a minimize asked of the window manager and not carried out by then counts as refused.
  std::optional<uint32_t> MinimizeDeadline;
  std::optional<TRegion> Shape;
};

class TSdlWindows {
public:
  explicit TSdlWindows(TApplicationIdentity program) : FProgram(std::move(program)) {}
  TSdlWindows(const TSdlWindows&) = delete;
  TSdlWindows& operator=(const TSdlWindows&) = delete;

  // Asks the X server, once SDL's video runs, what it offers the windows to come: a compositor, and a
  // visual with opacity.
  void LookAtDesktop();

  // Destroys every window that is left; called before SDL's video ends.
  void DestroyRemaining();

  TBackendWindow Create(const TRect& bounds, const TBackendWindowStyle& style, const std::string& title);
  void Destroy(TBackendWindow window);
  void SetVisible(TBackendWindow window, bool visible);
  void SetBounds(TBackendWindow window, const TRect& bounds);
  void SetTitle(TBackendWindow window, const std::string& title);
  void SetTopMost(TBackendWindow window, bool topMost);
  void Minimize(TBackendWindow window);
  TRect Maximize(TBackendWindow window);
  void Restore(TBackendWindow window);
  void SetOwner(TBackendWindow window, TBackendWindow owner);
  void SetModal(TBackendWindow window, bool modal);
  void SetIcon(TBackendWindow window, const std::vector<const TBitmap*>& sizes);
  void Activate(TBackendWindow window);
  void SetShape(TBackendWindow window, const TRegion* shape);

  TSdlWindow* Find(TBackendWindow window);
  const TSdlWindow* Find(TBackendWindow window) const;
  // The windows whose minimize has waited past its deadline at the time now (SDL's ticks), and the
  // earliest deadline still to come.
  std::vector<TBackendWindow> MinimizesDue(uint32_t now);
  std::optional<uint32_t> NextMinimizeDeadline() const;
  // The window whose X11 window is xwindow; 0 when it is none of ours.
  TBackendWindow FindX11(::Window xwindow) const;
  bool HasWindowManager() const;
  // Where the pointer is now, asked of the X server.
  TPoint PointerPosition() const;

  TRect ScreenRect() const;
  TRect WorkArea() const;

private:
  const TApplicationIdentity FProgram;
  std::map<TBackendWindow, TSdlWindow> FWindows;
  bool FCompositor = false;
  VisualID FTransparentVisual = 0;
};
