// A real window on a real X server: a borderless form cut to an ellipse shows the desktop outside
// the ellipse and itself inside it, as the X server's own picture of its root window proves; and a
// window carries the class of the program that made it.

#include "backend/xvfb/Programs.h"
#include "backend/xvfb/ScreenReader.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/gdi/Region.h"
#include "platform/rtl/Ticks.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr TColor kWindowColor = RGB(255, 0, 0);

// Runs the program's messages until every point shows the window's colour exactly where `inside`
// says; false when the screen has not come to that within the deadline.
bool ScreenComesTo(const TScreenReader& screen, const std::vector<std::pair<TPoint, bool>>& points) {
  const uint32_t deadline = GetTickCount() + 10000;
  auto matches = [&] {
    for (const auto& [at, inside] : points)
      if ((screen.Pixel(at) == kWindowColor) != inside) return false;
    return true;
  };
  while (!matches()) {
    if (static_cast<int32_t>(GetTickCount() - deadline) > 0) return false;
    Application->HandleMessagesUntil(GetTickCount() + 20);
  }
  return true;
}

std::string Describe(const TScreenReader& screen, const std::vector<std::pair<TPoint, bool>>& points) {
  std::string text;
  for (const auto& [at, inside] : points)
    if ((screen.Pixel(at) == kWindowColor) != inside)
      text += " (" + std::to_string(at.X) + "," + std::to_string(at.Y) +
              (inside ? ") not the window" : ") the window");
  return text;
}

} // namespace

TEST(ShapedWindow, DesktopShowsOutsideTheEllipseAndTheWindowInside) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  TUiSession session(CreateSdlBackend({"kytest", "Platform tests", "KYTEST_SCALE"}));
  TForm& form = Application->CreateForm<TForm>();
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  form.SetColor(kWindowColor);
  form.SetBounds(100, 80, 300, 200);
  SetWindowRgn(form.Handle(), TRegion::Ellipse({0, 0, 300, 200}), true);
  form.Show();

  TScreenReader screen;
  ASSERT_TRUE(screen.Opened());
  // Inside the ellipse: the window. Outside it, though inside the window's rectangle: the desktop.
  const std::vector<std::pair<TPoint, bool>> ellipse = {
      {{250, 180}, true}, {{110, 180}, true}, {{389, 180}, true},  {{250, 85}, true},   {{250, 274}, true},
      {{101, 81}, false}, {{398, 81}, false}, {{101, 278}, false}, {{398, 278}, false}, {{130, 95}, false}};
  EXPECT_TRUE(ScreenComesTo(screen, ellipse)) << Describe(screen, ellipse);

  // Changing the region changes the cut: the window's left half only.
  SetWindowRgn(form.Handle(), TRegion::Rect(0, 0, 150, 200), true);
  const std::vector<std::pair<TPoint, bool>> half = {{{101, 81}, true}, {{300, 180}, false}};
  EXPECT_TRUE(ScreenComesTo(screen, half)) << Describe(screen, half);
}

// The desktop knows the windows by the program that made them: its id and name, handed to the backend,
// are their class (WM_CLASS), and nothing of another program is written there.
TEST(ShapedWindow, CarriesTheClassOfTheProgramThatMadeIt) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  TUiSession session(CreateSdlBackend({"kyclasstest", "Class Test", "KYCLASSTEST_SCALE"}));
  TForm& form = Application->CreateForm<TForm>();
  form.SetBounds(40, 40, 120, 80);
  form.Show();
  auto found = [](std::vector<std::string> search) {
    const uint32_t deadline = GetTickCount() + 10000;
    while (!RunProgram(search)) {
      if (static_cast<int32_t>(GetTickCount() - deadline) > 0) return false;
      Application->HandleMessagesUntil(GetTickCount() + 20);
    }
    return true;
  };
  EXPECT_TRUE(found({"xdotool", "search", "--classname", "^kyclasstest$"}));
  EXPECT_TRUE(found({"xdotool", "search", "--class", "^Class Test$"}));
  EXPECT_FALSE(RunProgram({"xdotool", "search", "--classname", "^kelyorvin$"}));
}
