// A press whose release never reaches the game (the X server sent it elsewhere) ends at the next pointer
// event that shows the button up: the control pressed lets the pointer go and clicks nothing, and the
// player's next click, on another control, works.

#include "backend/xvfb/Programs.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/Window.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

// Last: Xlib's macros (None, Bool) would break GoogleTest's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The top-level window whose class name is name, 0 when there is none.
Window FindByClass(Display* display, const char* name) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XClassHint hint{};
    if (!XGetClassHint(display, children[i], &hint)) continue;
    if (hint.res_name && std::string(hint.res_name) == name) found = children[i];
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  XFree(children);
  return found;
}

bool Viewable(Display* display, Window window) {
  XWindowAttributes attributes{};
  return window && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// A press of the left button at x, y of window, as the X server reports one to the window's program.
// Sent by hand, it leaves the server's own button up: a release of it never comes.
void SendPress(Display* display, Window window, int x, int y) {
  XEvent event{};
  XButtonEvent& press = event.xbutton;
  press.type = ButtonPress;
  press.display = display;
  press.window = window;
  press.root = DefaultRootWindow(display);
  press.time = CurrentTime;
  press.x = press.x_root = x;
  press.y = press.y_root = y;
  press.button = Button1;
  press.same_screen = True;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

} // namespace

TEST(LostRelease, EndsThePressWithoutAClickAndTheNextClickWorks) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  TUiSession session(CreateSdlBackend({"kylostrelease", "Platform tests", "KYTEST_SCALE"}));
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  TForm& form = Application->CreateForm<TForm>();
  form.SetBounds(0, 0, 240, 100);
  int clicks[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    auto& button = *new TButton(&form);
    button.SetParent(&form);
    button.SetBounds(20 + 110 * i, 20, 90, 30);
    button.OnClick = [&clicks, i](TObject*) { ++clicks[i]; };
  }
  form.Show();
  Window window = 0;
  ASSERT_TRUE(
      RunMessagesUntil([&] { return Viewable(display, window = FindByClass(display, "kylostrelease")); }));

  SendPress(display, window, 40, 30);
  ASSERT_TRUE(RunProgram({"xdotool", "mousemove", "150", "35", "click", "1"}));
  EXPECT_TRUE(RunMessagesUntil([&] { return clicks[1] == 1; }))
      << "the click after the lost release was lost too";
  EXPECT_EQ(clicks[0], 0) << "the press whose release never came clicked";
  EXPECT_EQ(GetCapture(), nullptr) << "the pressed button still holds the pointer";
  XCloseDisplay(display);
}
