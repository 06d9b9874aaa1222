#pragma once
// The About window: the game's title and version, how to play, a contact address and the web page,
// both opened through the desktop's default handler, and a Close button. A fixed-size dialog, shown
// modally by the main window's Help button and after the message about a puzzle for a newer program.

#include "platform/rtl/Files.h"
#include "platform/shell/ShellOpen.h"
#include "platform/ui/Form.h"

#include <functional>
#include <string>

class TLabel;
class TMemo;
class THSSkinBtn;

// Where the player writes to and what the web page link shows and opens.
constexpr const char* ContactAddress = "kelyorvin@example.org";
constexpr const char* WebPageShown = "www.example.org/kelyorvin";
constexpr const char* WebPageAddress = "https://www.example.org/kelyorvin/";

class TAboutForm : public TForm {
public:
  // gameFolder holds Images/Button.bmp, ending in "/".
  explicit TAboutForm(TComponent* owner, std::string gameFolder = ProgramFolder());

  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  THSSkinBtn* CloseHSSkinBtn = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* MailLabel = nullptr;
  TLabel* Label7 = nullptr;
  TLabel* SiteLabel = nullptr;
  TLabel* Label4 = nullptr;
  TMemo* Memo1 = nullptr;

  void FormCreate(TObject* sender);
  void CloseHSSkinBtnClick(TObject* sender);
  void MailLabelClick(TObject* sender);
  void SiteLabelClick(TObject* sender);

  // How the links reach the desktop's default handler; ShellOpen unless replaced.
  std::function<TShellResult(const std::string& file, const std::string& parameters,
                             const std::string& directory, int showMode)>
      OpenDocument = ShellOpen;

private:
  TLabel& MakeLabel(const std::string& name, int left, int top, int width, int height,
                    const std::string& caption);
  TLabel& MakeLink(const std::string& name, int left, int top, int width, int height,
                   const std::string& caption);

  std::string FGameFolder;
};
