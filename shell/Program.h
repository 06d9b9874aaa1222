#pragma once
// The program's start-up, shared by the real program and the tests that play the game headlessly:
// the application's title and message boxes, then the three windows in their order (the main window
// first, so it becomes the application's main window; then the About window and the congratulation
// window, both hidden), each told of the others it shows.

#include "platform/backend/ApplicationIdentity.h"
#include "platform/ui/Application.h"
#include "shell/Main.h"
#include "shell/Msg.h"
#include "shell/kyAbout.h"

#include <string>

// The game as the desktop knows it: its windows' class, the name its lines on stderr begin with, and
// KELYORVIN_SCALE, in which the player chooses the scale.
const TApplicationIdentity& GameIdentity();

// KELYORVIN_MARKS=1 in the environment starts the game with marks on the pieces; the game keeps no
// settings of its own.
bool MarksChosen();

// The catalogues of the game's texts: those installed with the game, or, in the build, those built
// beside the game folder. Empty when neither is there.
std::string LocaleFolder(const std::string& gameFolder);

// The player's language, from the environment, for every text the game shows.
void UseGameLanguage(const std::string& gameFolder);

// The title, the error box and the skinned button's messages as message boxes; the built-in button
// skin and the program's icon handed to the components that show them.
void PrepareApplication();

// playerFolder, when not empty, is the player's own folder of puzzles and skins.
template <class TMain = TMainForm>
TMain& CreateGameWindows(const std::string& gameFolder, const std::string& playerFolder = {}) {
  TMain& mainForm = Application->CreateForm<TMain>(gameFolder, playerFolder);
  TAboutForm& aboutForm = Application->CreateForm<TAboutForm>(gameFolder);
  TMsgForm& msgForm = Application->CreateForm<TMsgForm>();
  mainForm.SetAboutForm(&aboutForm);
  mainForm.SetMsgForm(&msgForm);
  msgForm.SetMainWindow(&mainForm);
  return mainForm;
}
