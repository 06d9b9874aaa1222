#pragma once
// What the SDL backend tells an X11 desktop about its windows, and asks of it, where SDL has no call
// of its own: the window manager's and the compositor's presence, window class, process, dialog
// owner, window states (_NET_WM_STATE), icons, and mapping a window without giving it the keyboard.

#include "platform/backend/ApplicationIdentity.h"
#include "platform/backend/Backend.h"

#include <X11/Xlib.h>
#include <optional>
#include <vector>

class TBitmap;

namespace x11desktop {

// A window manager runs (it names its check window on the root window).
bool HasWindowManager(Display* display);
// A compositing manager runs on the default screen (_NET_WM_CM_S<screen> has an owner), as under
// XWayland: SHAPE alone may then not cut what the screen shows.
bool HasCompositor(Display* display);
// A 32-bit TrueColor visual whose fourth byte is the opacity; 0 when the screen has none.
VisualID TransparentVisual(Display* display);

// The facts a window manager reads before it maps a window: class (the program's id and name),
// process, whether it may take the keyboard, which of its functions (minimize, maximize, resize) it offers.
void DescribeWindow(Display* display, Window window, const TBackendWindowStyle& style,
                    const TApplicationIdentity& program);
void SetOwner(Display* display, Window window, Window owner);
void SetIcon(Display* display, Window window, const std::vector<const TBitmap*>& sizes);

// _NET_WM_STATE: a state atom ("_NET_WM_STATE_MODAL", ...) is asked of the window manager for a
// mapped window and written to the property of an unmapped one.
void ChangeState(Display* display, Window window, const char* state, bool on);
bool HasState(Display* display, Window window, const char* state);
bool IsMaximized(Display* display, Window window);

bool IsMapped(Display* display, Window window);
// Where the window's top-left corner is on the screen now; none when the window is gone.
std::optional<TPoint> ScreenPosition(Display* display, Window window);
// Maps and raises the window without taking the input focus, and waits (a second at most) until it
// is viewable; withdraws it (ICCCM) again.
void Map(Display* display, Window window);
void Withdraw(Display* display, Window window);

} // namespace x11desktop
