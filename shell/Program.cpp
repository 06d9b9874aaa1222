#include "shell/Program.h"

#include "platform/ui/MessageBox.h"
#include "resources/ResourcePictures.h"
#include "shaped/SysMenuPicture.h"
#include "skinbutton/HSSkinBtn.h"

void PrepareApplication() {
  Application->Title = "Kel Yorvin";
  UseMessageBoxForErrors();
  SetPlainMessageDialog([](const std::string& text) { ShowMessageBox(Application->Title, text, MB_OK); });
  SetDefaultButtonSkin(ResourceBitmap("DEFAULT_SKIN"));
  SetProgramIconSource(ProgramIcon);
}
