#pragma once
// Turns SDL's events (and the few X11 events SDL passes on) into the backend's events: virtual-key
// codes, screen coordinates, and the changes of a window's state that the desktop made, not the program.

#include "platform/backend/sdl/SdlWindows.h"

#include <deque>
#include <optional>

class TSdlEventTranslator {
public:
  explicit TSdlEventTranslator(TSdlWindows& windows) : FWindows(windows) {}

  // Adds the events that the SDL event stands for, none or more, to those waiting.
  void Translate(const SDL_Event& e);
  // The oldest waiting event; false when none waits.
  bool Take(TBackendEvent& event);
  // Windows whose minimize the window manager has not carried out by its deadline take the state
  // the desktop shows.
  void FollowRefusedMinimizes(uint32_t now);
  bool Empty() const { return FPending.empty(); }

private:
  void TranslateX11Pointer(const XEvent& event);
  void TranslateX11Button(const XButtonEvent& event);
  void EndLostPresses(unsigned state);
  void TranslateX11Keyboard(const XEvent& event);
  void TranslateWindowEvent(const SDL_WindowEvent& e);
  void TranslateBoundsEvent(const SDL_WindowEvent& e, TSdlWindow& w);
  void TranslateX11Placement(const XEvent& event);
  void FollowPosition(TBackendWindow id, TSdlWindow& w);
  void LearnPosition(::Window xwindow, TPoint at);
  void MovedTo(TBackendWindow id, TSdlWindow& w, TPoint at);
  void FollowDesktopState(TBackendWindow id, TSdlWindow& w);
  TPoint EventPoint(uint32_t windowID, int x, int y) const;

  TSdlWindows& FWindows;
  std::deque<TBackendEvent> FPending;
  uint32_t FPointerModifiers = 0; // the modifiers of the X server's last pointer event
  uint32_t FKeyModifiers = 0;     // the modifiers of the last key event
  TBackendWindow FKeyWindow = 0;  // where the X server sends the keys now, 0 for none of ours
  struct TPress {
    unsigned Button = 0;
    ::Time Stamp = 0; // the X server's clock, in milliseconds
    TPoint At;
    int Count = 0; // presses in a row close enough to count as one click more
  };
  std::optional<TPress> FLastPress;
  // The left, middle and right buttons pressed on a window of ours whose release has not come (bit 1
  // for button 1), and that window.
  unsigned FHeld = 0;
  TBackendWindow FHeldWindow = 0;
};
