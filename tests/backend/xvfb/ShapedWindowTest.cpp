// A real window on a real X server: a borderless form cut to an ellipse shows the desktop outside
// the ellipse and itself inside it, as a screenshot of the root window proves; and a window carries
// the class of the program that made it.

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/gdi/BmpFile.h"
#include "platform/gdi/Region.h"
#include "platform/rtl/Ticks.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr TColor kWindowColor = RGB(255, 0, 0);

// Runs a program with an argument vector and waits for it; true when it exits with 0.
bool RunProgram(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TBitmap ScreenShot(const TTempDir& dir) {
  const std::string file = dir.Folder() + "root.bmp";
  EXPECT_TRUE(RunProgram({"import", "-window", "root", "BMP3:" + file}));
  return LoadBmpFile(file);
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
  // Give the X server time to map, shape and draw the window.
  Application->HandleMessagesUntil(GetTickCount() + 700);

  TTempDir dir;
  const TBitmap shot = ScreenShot(dir);
  ASSERT_GE(shot.Width(), 400);
  ASSERT_GE(shot.Height(), 280);
  // Inside the ellipse: the window.
  for (TPoint p : {TPoint{250, 180}, TPoint{110, 180}, TPoint{389, 180}, TPoint{250, 85}, TPoint{250, 274}})
    EXPECT_EQ(shot.GetPixel(p.X, p.Y), kWindowColor) << p.X << "," << p.Y;
  // Outside it, though inside the window's rectangle: the desktop.
  for (TPoint p : {TPoint{101, 81}, TPoint{398, 81}, TPoint{101, 278}, TPoint{398, 278}, TPoint{130, 95}})
    EXPECT_NE(shot.GetPixel(p.X, p.Y), kWindowColor) << p.X << "," << p.Y;

  // Changing the region changes the cut: the window's left half only.
  SetWindowRgn(form.Handle(), TRegion::Rect(0, 0, 150, 200), true);
  Application->HandleMessagesUntil(GetTickCount() + 500);
  const TBitmap second = ScreenShot(dir);
  EXPECT_EQ(second.GetPixel(101, 81), kWindowColor);
  EXPECT_NE(second.GetPixel(300, 180), kWindowColor);
}

// The desktop knows the windows by the program that made them: its id and name, handed to the backend,
// are their class (WM_CLASS), and nothing of another program is written there.
TEST(ShapedWindow, CarriesTheClassOfTheProgramThatMadeIt) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  TUiSession session(CreateSdlBackend({"kyclasstest", "Class Test", "KYCLASSTEST_SCALE"}));
  TForm& form = Application->CreateForm<TForm>();
  form.SetBounds(40, 40, 120, 80);
  form.Show();
  Application->HandleMessagesUntil(GetTickCount() + 300);
  EXPECT_TRUE(RunProgram({"xdotool", "search", "--classname", "^kyclasstest$"}));
  EXPECT_TRUE(RunProgram({"xdotool", "search", "--class", "^Class Test$"}));
  EXPECT_FALSE(RunProgram({"xdotool", "search", "--classname", "^kelyorvin$"}));
}
