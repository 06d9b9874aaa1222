#pragma once
// TFloatingForm: a borderless window above all others that never takes the activation, the kind of
// window a hint or an open popup menu is. Showing it leaves the activation with the window that has it.

#include "platform/ui/Form.h"

class TFloatingForm : public TForm {
public:
  // kind: what the desktop is told the window is (a hint, a popup menu).
  TFloatingForm(TComponent* owner, TBackendWindowKind kind);

  void SetVisible(bool visible) override;

protected:
  void CreateParams(TCreateParams& params) override;
};
