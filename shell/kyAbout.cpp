#include "shell/kyAbout.h"

#include "platform/rtl/SplitText.h"
#include "platform/rtl/Translation.h"
#include "platform/ui/DrawText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Window.h"
#include "shell/Services.h"
#include "shell/Version.h"
#include "skinbutton/HSSkinBtn.h"

#include <algorithm>

namespace {

// How to play, line by line; the blanks at the starts and ends of lines belong to the text, and the
// memo wraps the long lines. One message, so that a translation may break its lines where its
// language wants them.
constexpr const char* HowToPlay =
    N_("     The goal of game is the same as at Rubik cube. To solve the puzzle you should restore the \n"
       "initial order of colours by rotating the circles.\n"
       "     How to play:\n"
       "     1. Press \u201cOpen\u201d button & choose the puzzle.\n"
       "     2. Press \u201cStart\u201d button to tangle the puzzle & to begin solving.\n"
       "     3. Move mouse cursor to the center of the circle, click right button of the mouse for \n"
       "clockwise turn & left \u2013 for anticlockwise turn.\n"
       "     If you have forgotten the initial order of the puzzle just press \u201cShow\u201d button to see "
       "it.\n"
       "     When the look of the game annoys you, press \u201cSkin\u201d button to change the view. "
       "Additional \n"
       "skins can be found on the web site of the game.\n"
       "     If the puzzle looks too simple or too difficult \u2013 choose another one. If you cannot find \n"
       "something equal to your abilities - visit our site & find lots of more!");

TFont TimesBold(int height) {
  TFont font;
  font.SetName("Times New Roman");
  font.SetStyle(fsBold);
  font.SetHeight(height);
  return font;
}

// A label at least as wide as its text: the words of other languages are longer than the design's.
int WidenToText(TLabel& label) {
  const int width = GetTextExtent(label.Font().LogFont(), label.DisplayText()).Width;
  if (width > label.Width()) label.SetWidth(width);
  return width;
}

// The next text of a row starts after the text before it, at its own place or further right.
void FollowOn(TLabel& before, TLabel& next) {
  constexpr int gap = 6;
  next.SetLeft(std::max(next.Left(), before.Left() + WidenToText(before) + gap));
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
  Label2 = &MakeLabel("Label2", 8, 72, 556, 16, FormatText(_("Version %s"), {GameVersion}));
  Label2->SetAlignment(TAlignment::taCenter);

  CloseHSSkinBtn = &MakeComponent<THSSkinBtn>(this);
  CloseHSSkinBtn->SetName("CloseHSSkinBtn");
  CloseHSSkinBtn->SetParent(this);
  CloseHSSkinBtn->SetBounds(496, 160, 65, 25);
  CloseHSSkinBtn->SetCaption(_("&Close"));
  CloseHSSkinBtn->SetCursor(crHandPoint);
  CloseHSSkinBtn->SetFont(TimesBold(-FittingHeight(TimesBold(-21).LogFont(), CloseHSSkinBtn->Caption(),
                                                   CloseHSSkinBtn->Width() - 2 * CaptionInset)));
  CloseHSSkinBtn->ButtonSkin().SetButtonShape(0);
  CloseHSSkinBtn->OnClick = [this](TObject* sender) { CloseHSSkinBtnClick(sender); };

  Label6 = &MakeLabel("Label6", 8, 168, 42, 16, _("Mail to:"));
  MailLabel = &MakeLink("MailLabel", 64, 168, 209, 16, ContactAddress);
  MailLabel->OnClick = [this](TObject* sender) { MailLabelClick(sender); };
  Label7 = &MakeLabel("Label7", 8, 184, 25, 16, _("Visit"));
  SiteLabel = &MakeLink("SiteLabel", 40, 184, 229, 16, WebPageShown);
  SiteLabel->OnClick = [this](TObject* sender) { SiteLabelClick(sender); };
  Label4 = &MakeLabel("Label4", 280, 184, 201, 16, _("to download new skins && puzzles!"));
  FollowOn(*Label6, *MailLabel);
  FollowOn(*Label7, *SiteLabel);
  FollowOn(*SiteLabel, *Label4);
  WidenToText(*Label4);

  Memo1 = &MakeComponent<TMemo>(this);
  Memo1->SetName("Memo1");
  Memo1->SetParent(this);
  Memo1->SetBounds(8, 208, 557, 217);
  // The memo is read-only and never takes the focus, so Tab passes it by and Enter never reaches it.
  Memo1->SetParentFont(true);
  for (const std::string& line : SplitText(_(HowToPlay), "\n"))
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
