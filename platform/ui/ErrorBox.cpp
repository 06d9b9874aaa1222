#include "platform/ui/ErrorBox.h"

TErrorBox::TErrorBox(TComponent* owner, const std::string& caption, const std::string& message)
    : TForm(owner), FMessage(message) {
  BeginLoad();
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetBorderIcons(biSystemMenu);
  SetPosition(TPosition::poScreenCenter);
  SetCaption(caption);
  SetBounds(0, 0, 360, 120);
  FOkButton = &MakeComponent<TCustomControl>(this);
  FOkButton->SetName("OKButton");
  FOkButton->SetCaption("OK");
  FOkButton->SetBounds(140, 80, 80, 25);
  FOkButton->SetParent(this);
  FOkButton->OnClick = [this](TObject*) { SetModalResult(mrOk); };
  EndLoad();
}

void TErrorBox::KeyDown(WPARAM& key, TShiftState shift) {
  if (key == VK_RETURN || key == VK_ESCAPE || key == VK_SPACE) {
    SetModalResult(mrOk);
    key = 0;
    return;
  }
  TForm::KeyDown(key, shift);
}
