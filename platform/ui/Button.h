#pragma once
// TButton: a push button with a caption, drawn in the classic raised look and sunk while the left
// button is held on it. A click sets the modal result of its form (when it has one) before OnClick
// runs. The default button wears a dark frame; its form decides which keys press it.

#include "platform/ui/CustomControl.h"
#include "platform/ui/Form.h"

class TButton : public TCustomControl {
public:
  explicit TButton(TComponent* owner);

  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult result) { FModalResult = result; }
  // True while the left button is held down on the button.
  bool Down() const { return FDown; }

  void Click() override;
  bool DialogChar(char32_t letter) override { return ClickOnAccelerator(letter); }

protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void TextChanged() override { Invalidate(); }

private:
  void SetDown(bool down);

  bool FDefault = false;
  TModalResult FModalResult = mrNone;
  bool FTracking = false; // the left button went down on the button and is still held
  bool FDown = false;
};

// The form a control lies on, or none.
TForm* GetParentForm(TControl* control);
