// The smallest window program of the platform layer: one borderless, maximized form that paints its
// background until it is closed. The start-up benchmark measures the game against it.

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <cstdio>
#include <exception>

int main() {
  try {
    TUiSession session(CreateSdlBackend({"barewindow", "Bare window", "BAREWINDOW_SCALE"}));
    Application->Title = "Bare window";
    TForm& form = Application->CreateForm<TForm>();
    form.SetCaption("Bare window");
    form.SetBorderStyle(TFormBorderStyle::bsNone);
    form.SetWindowState(TWindowState::wsMaximized);
    Application->Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Bare window: %s\n", error.what());
    return 1;
  }
  return 0;
}
