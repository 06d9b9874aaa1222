// The real desktop keeps the game alive when the X server reports a window that no longer exists.

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/ui/Application.h"

#include <cstdlib>
#include <gtest/gtest.h>

// Last: Xlib's macros (None, Bool) would break GoogleTest's names.
#include <X11/Xlib.h>

TEST(XErrors, AWindowThatIsGoneEndsNothing) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  TUiSession session(CreateSdlBackend({"kytest", "Platform tests", "KYTEST_SCALE"}));
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  // A window id no client owns: the server answers BadWindow, as it does for a window just destroyed.
  const Window gone = 0x3fffffe;
  XEvent event{};
  event.type = ClientMessage;
  event.xclient.window = gone;
  event.xclient.format = 32;
  XSendEvent(display, gone, False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
  SUCCEED() << "the error was reported and the program goes on";
}
