#include "shell/Program.h"

#include "platform/ui/MessageBox.h"
#include "resources/ResourcePictures.h"
#include "shaped/SysMenuPicture.h"
#include "skinbutton/HSSkinBtn.h"

#include <cstdlib>
#include <cstring>

const TApplicationIdentity& GameIdentity() {
  static const TApplicationIdentity identity{"kelyorvin", "Kel Yorvin", "KELYORVIN_SCALE"};
  return identity;
}

bool MarksChosen() {
  const char* value = std::getenv("KELYORVIN_MARKS");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

void PrepareApplication() {
  Application->Title = GameIdentity().Name;
  UseMessageBoxForErrors();
  SetPlainMessageDialog([](const std::string& text) { ShowMessageBox(Application->Title, text, MB_OK); });
  SetDefaultButtonSkin(ResourceBitmap("DEFAULT_SKIN"));
  SetProgramIconSource(ProgramIcon);
}
