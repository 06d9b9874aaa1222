#include "shell/Program.h"

#include "platform/ui/MessageBox.h"
#include "resources/ResourcePictures.h"
#include "shaped/SysMenuPicture.h"
#include "skinbutton/HSSkinBtn.h"

const TApplicationIdentity& GameIdentity() {
  static const TApplicationIdentity identity{"kelyorvin", "Kel Yorvin", "KELYORVIN_SCALE"};
  return identity;
}

void PrepareApplication() {
  Application->Title = GameIdentity().Name;
  UseMessageBoxForErrors();
  SetPlainMessageDialog([](const std::string& text) { ShowMessageBox(Application->Title, text, MB_OK); });
  SetDefaultButtonSkin(ResourceBitmap("DEFAULT_SKIN"));
  SetProgramIconSource(ProgramIcon);
}
