// Kel Yorvin: the program's start. The windows are made, then the message loop runs until the main
// window closes.

#include "platform/backend/sdl/DesktopScale.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/ui/Hint.h"
#include "puzzle/PlayerFolder.h"
#include "shell/Program.h"

#include <cstdio>
#include <exception>

int main() {
  try {
    UseGameLanguage(ProgramFolder());
    SetAudioService(&SdlAudio());
    TUiSession session(CreateSdlBackend(GameIdentity()), DesktopScale(GameIdentity()));
    PrepareApplication();
    EnableHints(); // the buttons tell what they do when the pointer rests on them
    CreateGameWindows(ProgramFolder(), PlayerFolder()).SetMarks(MarksChosen());
    Application->Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", GameIdentity().Name.c_str(), error.what());
    return 1;
  }
  return 0;
}
