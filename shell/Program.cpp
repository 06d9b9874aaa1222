/*
 * Prepares the game before its windows exist: its identity, the catalogues folder and language,
 * the marks choice, and the application-wide message boxes, button skin and icon. GameIdentity
 * builds its identity once, on first call, and returns that object each time.
 */
#include "shell/Program.h"

#include "platform/rtl/Translation.h"
#include "platform/ui/MessageBox.h"
#include "resources/ResourcePictures.h"
#include "shaped/SysMenuPicture.h"
#include "skinbutton/HSSkinBtn.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

const TApplicationIdentity& GameIdentity() {
  static const TApplicationIdentity identity{"kelyorvin", "Kel Yorvin", "KELYORVIN_SCALE"};
  return identity;
}

std::string LocaleFolder(const std::string& gameFolder) {
  // Where the install puts the catalogues, seen from the game folder; the build lays them out in a
  // folder "locale" beside its game folder.
  for (const char* relative : {KY_LOCALE_FROM_GAME, "../locale/"})
    if (std::error_code error; std::filesystem::is_directory(gameFolder + relative, error))
      return gameFolder + relative;
  // Reached when neither candidate is a directory; the error_code overload turns a failed check
  // into false instead of throwing.
  return {};
}

void UseGameLanguage(const std::string& gameFolder) {
  UseTranslations(GameIdentity().Id, LocaleFolder(gameFolder));
}

bool MarksChosen() {
  const char* value = std::getenv("KELYORVIN_MARKS");
  // Only exactly "1" turns marks on; "true", "yes" or empty leave them off.
  return value != nullptr && std::strcmp(value, "1") == 0;
}

void PrepareApplication() {
  Application->Title = GameIdentity().Name;
  UseMessageBoxForErrors();
  SetPlainMessageDialog([](const std::string& text) { ShowMessageBox(Application->Title, text, MB_OK); });
  SetDefaultButtonSkin(ResourceBitmap("DEFAULT_SKIN"));
  SetProgramIconSource(ProgramIcon);
}
