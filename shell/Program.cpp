#include "shell/Program.h"

#include "platform/ui/MessageBox.h"
#include "skinbutton/HSSkinBtn.h"

void PrepareApplication() {
  Application->Title = "Kel Yorvin";
  UseMessageBoxForErrors();
  SetPlainMessageDialog([](const std::string& text) { ShowMessageBox(Application->Title, text, MB_OK); });
}
