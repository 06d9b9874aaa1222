/*
 * Builds the congratulation window in code. The window's outline names its two text pieces by the
 * names given them here, each line placed at its own height. FormShow lays the window over the
 * main window each time it is shown.
 */
#include "shell/Msg.h"

#include "platform/rtl/Translation.h"
#include "shaped/FormRegion.h"
#include "shaped/TextExtRgn.h"

namespace {

// The first line's outline with the left of its box at x 0 and its top at y 120, the second's at y 200.
constexpr const char* MsgRegion = "TLT0,120,TextExtRgn1\r\nTLT0,200,TextExtRgn2";

// The heights passed are negative. By the usual font convention, a negative height is the
// character height in pixels.
void SetTextFont(TTextExtRgn& text, int height) {
  TFont font;
  font.SetName("Times New Roman");
  font.SetStyle(fsBold);
  font.SetHeight(height);
  text.SetFont(font);
}

} // namespace

TMsgForm::TMsgForm(TComponent* owner) : TForm(owner) {
  BeginLoad();
  SetBorderStyle(TFormBorderStyle::bsNone);
  SetBorderIcons(0);
  SetFormStyle(TFormStyle::fsStayOnTop);
  SetWindowKind(TBackendWindowKind::Notification);
  SetColor(clBtnFace);
  SetCursor(crHandPoint);
  SetVisible(false);

  FormRegion1 = &MakeComponent<TFormRegion>(this);
  FormRegion1->SetName("FormRegion1");
  FormRegion1->SetRegion(MsgRegion);

  TextExtRgn1 = &MakeComponent<TTextExtRgn>(this);
  TextExtRgn1->SetName("TextExtRgn1");
  TextExtRgn1->SetText(_("Congratulation!"));
  SetTextFont(*TextExtRgn1, -75);
  TextExtRgn1->SetOwnRegion(true);

  TextExtRgn2 = &MakeComponent<TTextExtRgn>(this);
  TextExtRgn2->SetName("TextExtRgn2");
  TextExtRgn2->SetText(_("Puzzle solved!"));
  SetTextFont(*TextExtRgn2, -85);
  TextExtRgn2->SetOwnRegion(false);

  OnShow = [this](TObject* sender) { FormShow(sender); };
  EndLoad();
}

void TMsgForm::FormShow(TObject*) {
  // With no main window set, the window keeps its last bounds.
  if (FMainWindow)
    SetBounds(FMainWindow->Left(), FMainWindow->Top(), FMainWindow->Width(), FMainWindow->Height());
}
