/*
 * Writes the X11 properties and client messages the SDL backend's windows need beyond what SDL
 * offers: class, process id, focus and Motif hints, transient owner, icon and _NET_WM_STATE. It
 * also asks the server whether a window manager and a compositor run and whether a 32-bit visual
 * exists. Each function takes SDL's display connection and the window's X id and works on its own,
 * keeping no state between calls. Most writes are only queued by Xlib until the caller flushes the
 * display.
 */
#include "platform/backend/sdl/X11Desktop.h"

#include "platform/gdi/Bitmap.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <string>
#include <unistd.h>

namespace x11desktop {

namespace {

// _MOTIF_WM_HINTS: which functions the window manager offers for a window, and its decoration.
constexpr unsigned long MwmHintsFunctions = 1, MwmHintsDecorations = 2;
// Bits of the second long, the functions field; a function left out is one the window manager is
// asked not to offer.
constexpr unsigned long MwmFuncResize = 2, MwmFuncMove = 4, MwmFuncMinimize = 8, MwmFuncMaximize = 16,
                        MwmFuncClose = 32;

// _NET_WM_STATE client messages.
constexpr long StateRemove = 0, StateAdd = 1;

// False: the atom is created if the server has none of that name yet.
Atom AtomOf(Display* display, const char* name) {
  return XInternAtom(display, name, False);
}

// The atoms of a window's _NET_WM_STATE property.
std::vector<Atom> States(Display* display, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<Atom> states;
  // At most 64 atoms are read, since the length is counted in 32-bit units; a missing property or
  // one of another format leaves the list empty.
  if (XGetWindowProperty(display, window, AtomOf(display, "_NET_WM_STATE"), 0, 64, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success &&
      data && format == 32) {
    // With format 32, Xlib returns each item as a long, which is what Atom is, so the buffer reads
    // as an Atom array.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    states.assign(atoms, atoms + count);
  }
  // Freed whichever branch ran, since XGetWindowProperty allocated it.
  if (data) XFree(data);
  return states;
}

// Xlib takes format-32 property data as an array of long, so the value is written from a long as a
// single item.
void SetCardinal(Display* display, Window window, const char* property, long value) {
  XChangeProperty(display, window, AtomOf(display, property), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&value), 1);
}

} // namespace

bool HasWindowManager(Display* display) {
  // True makes this return None instead of creating the atom, and an atom nobody interned cannot
  // name a property on the root.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                        &type, &format, &count, &after, &data);
  // Only that the root names exactly one window is checked; the window itself is not looked at.
  const bool found = status == Success && data && count == 1;
  if (data) XFree(data);
  return found;
}

bool HasCompositor(Display* display) {
  // On screen 0 the selection is _NET_WM_CM_S0, and the compositor owns it while it runs.
  const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
  return XGetSelectionOwner(display, AtomOf(display, name.c_str())) != None;
}

VisualID TransparentVisual(Display* display) {
  XVisualInfo visual;
  // Zero from XMatchVisualInfo means the screen has no 32-bit TrueColor visual, and callers take a
  // 0 id as no transparency.
  if (!XMatchVisualInfo(display, DefaultScreen(display), 32, TrueColor, &visual)) return 0;
  return visual.visualid;
}

void DescribeWindow(Display* display, Window window, const TBackendWindowStyle& style,
                    const TApplicationIdentity& program) {
  // res_name is the program's id and res_class its name; the casts only meet Xlib's non-const
  // fields.
  XClassHint hint{const_cast<char*>(program.Id.c_str()), const_cast<char*>(program.Name.c_str())};
  XSetClassHint(display, window, &hint);
  SetCardinal(display, window, "_NET_WM_PID", static_cast<long>(getpid()));

  const bool focusable = style.Kind == TBackendWindowKind::Normal || style.Kind == TBackendWindowKind::Dialog;
  // A window without WM_HINTS yields null here, and then no input hint is written.
  if (XWMHints* hints = XGetWMHints(display, window)) {
    hints->flags |= InputHint;
    hints->input = focusable ? True : False;
    XSetWMHints(display, window, hints);
    XFree(hints);
  }
  if (!focusable)
    SetCardinal(display, window, "_NET_WM_USER_TIME", 0); // not to be given the focus when it maps

  // Moving and closing are always offered. A maximizable window also offers resize even when it is
  // not resizable; Minimizable and Maximizable alone give 4|32|8|16|2 = 62.
  unsigned long functions = MwmFuncMove | MwmFuncClose;
  if (style.Resizable) functions |= MwmFuncResize;
  if (style.Minimizable) functions |= MwmFuncMinimize;
  if (style.Maximizable) functions |= MwmFuncMaximize | MwmFuncResize;
  // The five longs are flags, functions, decorations, input mode and status; only functions and
  // decorations are flagged as set, and decorations is 1 or 0.
  const unsigned long motif[5] = {MwmHintsFunctions | MwmHintsDecorations, functions,
                                  style.Decorated ? 1ul : 0ul, 0, 0};
  const Atom motifAtom = AtomOf(display, "_MOTIF_WM_HINTS");
  XChangeProperty(display, window, motifAtom, motifAtom, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motif), 5);
}

void SetOwner(Display* display, Window window, Window owner) {
  // Owner 0 removes WM_TRANSIENT_FOR, so the window stops being the dialog of any window.
  if (owner)
    XSetTransientForHint(display, window, owner);
  else
    XDeleteProperty(display, window, XA_WM_TRANSIENT_FOR);
}

void SetIcon(Display* display, Window window, const std::vector<const TBitmap*>& sizes) {
  // Width, height, then the rows of 32-bit ARGB pixels, one long each, for every size in turn.
  std::vector<unsigned long> data;
  for (const TBitmap* picture : sizes) {
    // Null entries and bitmaps that are not 32-bit are skipped, so sizes may hold pictures of
    // other formats.
    if (!picture || picture->PixelFormat() != TPixelFormat::pf32bit) continue;
    data.push_back(static_cast<unsigned long>(picture->Width()));
    data.push_back(static_cast<unsigned long>(picture->Height()));
    for (int y = 0; y < picture->Height(); ++y) {
      const uint8_t* row = picture->ScanLine(y);
      for (int x = 0; x < picture->Width(); ++x) {
        const uint8_t* p = row + x * 4; // blue, green, red, opacity
        // Stored bytes 0x10, 0x20, 0x30, 0xFF become 0xFF302010; a 16 x 16 picture adds 2 + 256 =
        // 258 longs in all.
        data.push_back((unsigned long)p[3] << 24 | (unsigned long)p[2] << 16 | (unsigned long)p[1] << 8 |
                       p[0]);
      }
    }
  }
  // When no size qualifies, the property is left as it was, so any earlier icon stays.
  if (data.empty()) return;
  XChangeProperty(display, window, AtomOf(display, "_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
}

void ChangeState(Display* display, Window window, const char* state, bool on) {
  const Atom netState = AtomOf(display, "_NET_WM_STATE");
  const Atom atom = AtomOf(display, state);
  // A window manager acts on the message only for a mapped window; before mapping, or with no
  // manager, the property itself is what gets read when the window maps.
  if (IsMapped(display, window) && HasWindowManager(display)) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = netState;
    event.xclient.format = 32;
    // l[0] is the action, l[1] the first state and l[2] a second state, left 0 here.
    event.xclient.data.l[0] = on ? StateAdd : StateRemove;
    event.xclient.data.l[1] = static_cast<long>(atom);
    event.xclient.data.l[3] = 1; // a normal application
    // Sent to the root with both substructure masks so that the window manager, which selects
    // redirect on the root, receives it.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureNotifyMask | SubstructureRedirectMask,
               &event);
    return;
  }
  std::vector<Atom> states = States(display, window);
  // Removing first keeps the atom in the list at most once, so turning a state on twice does not
  // list it twice.
  std::erase(states, atom);
  if (on) states.push_back(atom);
  XChangeProperty(display, window, netState, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
}

bool HasState(Display* display, Window window, const char* state) {
  const Atom atom = AtomOf(display, state);
  for (Atom a : States(display, window))
    if (a == atom) return true;
  return false;
}

bool IsMaximized(Display* display, Window window) {
  // Both directions are needed; a window maximized only vertically or only horizontally does not
  // count.
  return HasState(display, window, "_NET_WM_STATE_MAXIMIZED_VERT") &&
         HasState(display, window, "_NET_WM_STATE_MAXIMIZED_HORZ");
}

bool IsMapped(Display* display, Window window) {
  XWindowAttributes attributes;
  // IsViewable also needs every ancestor mapped, so a reparented window counts only once its frame
  // is shown; a failed query counts as unmapped.
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

std::optional<TPoint> ScreenPosition(Display* display, Window window) {
  int x = 0, y = 0;
  Window child = 0;
  // The window's origin (0, 0) is translated into root coordinates, so any frame offset the window
  // manager added is included.
  if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
    return std::nullopt;
  return TPoint{x, y};
}

void Map(Display* display, Window window) {
  // XMapRaised takes no focus itself; whether the window gets it is left to the hints
  // DescribeWindow wrote.
  XMapRaised(display, window);
  // Pixels presented before the window is viewable are lost: wait for it, as SDL does for the
  // windows it shows, but without taking its events (a window manager may take a moment).
  for (int tries = 0; tries < 200 && !IsMapped(display, window); ++tries)
    usleep(5000);
}

void Withdraw(Display* display, Window window) {
  // Unmaps the window and tells the root, which the ICCCM asks for so that the window manager
  // treats it as withdrawn rather than iconified.
  XWithdrawWindow(display, window, DefaultScreen(display));
  // Sends the withdrawal to the server now instead of with the next request.
  XFlush(display);
}

} // namespace x11desktop
