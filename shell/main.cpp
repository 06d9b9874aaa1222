// Kel Yorvin: the program's start. The windows are made, then the message loop runs until the main
// window closes.

#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "shell/Program.h"

#include <cstdio>
#include <exception>

int main() {
  try {
    SetAudioService(&SdlAudio());
    TUiSession session(CreateSdlBackend());
    PrepareApplication();
    CreateGameWindows(ProgramFolder());
    Application->Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Kel Yorvin: %s\n", error.what());
    return 1;
  }
  return 0;
}
