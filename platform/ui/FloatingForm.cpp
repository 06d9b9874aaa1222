#include "platform/ui/FloatingForm.h"

// The derived form builds its own components between BeginLoad and EndLoad; these are plain settings.
TFloatingForm::TFloatingForm(TComponent* owner, TBackendWindowKind kind) : TForm(owner) {
  SetBorderStyle(TFormBorderStyle::bsNone);
  SetFormStyle(TFormStyle::fsStayOnTop);
  SetWindowKind(kind);
}

void TFloatingForm::SetVisible(bool visible) {
  if (!visible) {
    TForm::SetVisible(false);
    return;
  }
  ShowWithoutActivating();
}

void TFloatingForm::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  params.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
}
