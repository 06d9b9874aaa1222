#include "shell/kyAbout.h"

#include "platform/ui/Label.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Window.h"
#include "shell/Services.h"
#include "shell/Version.h"
#include "skinbutton/HSSkinBtn.h"

namespace {

// How to play, line by line; the blanks at the starts and ends of lines belong to the text, and the
// memo wraps the long lines.
constexpr const char* HowToPlay[] = {
    "     The goal of game is the same as at Rubik cube. To solve the puzzle you should restore the ",
    "initial order of colours by rotating the circles.",
    "     How to play:",
    "     1. Press \u201cOpen\u201d button & choose the puzzle.",
    "     2. Press \u201cStart\u201d button to tangle the puzzle & to begin solving.",
    "     3. Move mouse cursor to the center of the circle, click right button of the mouse for ",
    "clockwise turn & left \u2013 for anticlockwise turn.",
    "     If you have forgotten the initial order of the puzzle just press \u201cShow\u201d button to see "
    "it.",
    "     When the look of the game annoys you, press \u201cSkin\u201d button to change the view. "
    "Additional ",
    "skins can be found on the web site of the game.",
    "     If the puzzle looks too simple or too difficult \u2013 choose another one. If you cannot find ",
    "something equal to your abilities - visit our site & find lots of more!",
};

TFont TimesBold(int height) {
  TFont font;
  font.SetName("Times New Roman");
  font.SetStyle(fsBold);
  font.SetHeight(height);
  return font;
}

} // namespace

TAboutForm::TAboutForm(TComponent* owner, std::string gameFolder)
    : TForm(owner), FGameFolder(std::move(gameFolder)) {
  BeginLoad();
  SetName("AboutForm");
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetBorderIcons(0);
  SetCaption("");
  SetClientWidth(572);
  SetClientHeight(429);
  Constraints() = {580, 456, 580, 456};
  SetPosition(TPosition::poDesktopCenter);
  SetColor(clBtnFace);
  Font().SetName("MS Sans Serif");
  Font().SetHeight(-13);
  Font().SetColor(clBtnText);
  SetShowHint(true);
  SetVisible(false);

  Label1 = &MakeLabel("Label1", 8, -16, 556, 89, "Kel Yorvin");
  Label1->SetAlignment(TAlignment::taCenter);
  Label1->SetFont(TimesBold(-75));
  Label1->Font().SetColor(clWindowText);
  Label2 = &MakeLabel("Label2", 8, 72, 556, 16, std::string("Version ") + GameVersion);
  Label2->SetAlignment(TAlignment::taCenter);

  CloseHSSkinBtn = &MakeComponent<THSSkinBtn>(this);
  CloseHSSkinBtn->SetName("CloseHSSkinBtn");
  CloseHSSkinBtn->SetParent(this);
  CloseHSSkinBtn->SetBounds(496, 160, 65, 25);
  CloseHSSkinBtn->SetCaption("&Close");
  CloseHSSkinBtn->SetCursor(crHandPoint);
  CloseHSSkinBtn->SetFont(TimesBold(-21));
  CloseHSSkinBtn->ButtonSkin().SetButtonShape(0);
  CloseHSSkinBtn->OnClick = [this](TObject* sender) { CloseHSSkinBtnClick(sender); };

  Label6 = &MakeLabel("Label6", 8, 168, 42, 16, "Mail to:");
  MailLabel = &MakeLink("MailLabel", 64, 168, 209, 16, ContactAddress);
  MailLabel->OnClick = [this](TObject* sender) { MailLabelClick(sender); };
  Label7 = &MakeLabel("Label7", 8, 184, 25, 16, "Visit");
  SiteLabel = &MakeLink("SiteLabel", 40, 184, 229, 16, WebPageShown);
  SiteLabel->OnClick = [this](TObject* sender) { SiteLabelClick(sender); };
  Label4 = &MakeLabel("Label4", 280, 184, 201, 16, "to download new skins && puzzles!");

  Memo1 = &MakeComponent<TMemo>(this);
  Memo1->SetName("Memo1");
  Memo1->SetParent(this);
  Memo1->SetBounds(8, 208, 557, 217);
  // The memo is read-only and never takes the focus, so Tab passes it by and Enter never reaches it.
  Memo1->SetParentFont(true);
  for (const char* line : HowToPlay)
    Memo1->Add(line);

  // Escape closes the window as its Close button does: the keyboard player who opened it with F1
  // needs a way back without the mouse.
  OnKeyDown = [this](TObject* sender, WPARAM& key, TShiftState shift) {
    if (key != VK_ESCAPE || shift != 0) return;
    key = 0;
    CloseHSSkinBtnClick(sender);
  };
  OnCreate = [this](TObject* sender) { FormCreate(sender); };
  EndLoad();
}

TLabel& TAboutForm::MakeLabel(const std::string& name, int left, int top, int width, int height,
                              const std::string& caption) {
  TLabel& label = MakeComponent<TLabel>(this);
  label.SetName(name);
  label.SetParent(this);
  label.SetBounds(left, top, width, height);
  label.SetCaption(caption);
  label.SetParentFont(true);
  return label;
}

TLabel& TAboutForm::MakeLink(const std::string& name, int left, int top, int width, int height,
                             const std::string& caption) {
  TLabel& label = MakeLabel(name, left, top, width, height, caption);
  label.SetCursor(crHandPoint);
  TFont font = Font();
  font.SetStyle(fsUnderline);
  font.SetColor(clHighlight);
  label.SetFont(font);
  return label;
}

void TAboutForm::FormCreate(TObject*) {
  CloseHSSkinBtn->ButtonSkin().SetSkinBitmap(FGameFolder + ButtonSkinFile);
}

void TAboutForm::CloseHSSkinBtnClick(TObject*) {
  Close();
}

void TAboutForm::MailLabelClick(TObject*) {
  OpenDocument("mailto:" + MailLabel->Caption(), "", "", SW_SHOWNORMAL);
}

void TAboutForm::SiteLabelClick(TObject*) {
  OpenDocument(WebPageAddress, "", "", SW_SHOWNORMAL);
}
