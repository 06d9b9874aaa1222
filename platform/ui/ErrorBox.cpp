/*
 * Builds a fixed dialog form between BeginLoad and EndLoad, with its message painted at (16, 24)
 * and one TBoxButton whose click sets the modal result to mrOk. KeyDown turns Enter, Escape and
 * Space into mrOk and consumes the key. TBoxButton draws a push frame, pressed while FDown is set.
 * A left-button press sets FDown and any button release clears it.
 */
#include "platform/ui/ErrorBox.h"

#include "platform/rtl/Translation.h"

namespace {

// A plain push button drawn in the classic look with its caption.
class TBoxButton : public TCustomControl {
public:
  explicit TBoxButton(TComponent* owner) : TCustomControl(owner) {}

protected:
  void Paint() override {
    const TRect r = ClientRect();
    Canvas().DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONPUSH | (FDown ? DFCS_PUSHED : 0));
    Canvas().SetBkMode(TBkMode::Transparent);
    Canvas().SetTextColor(clBtnText);
    Canvas().DrawCaption(r, Caption());
  }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    FDown = button == TMouseButton::mbLeft;
    Repaint();
    // The base call runs after the repaint, so the pressed look shows before any click handling.
    TCustomControl::MouseDown(button, shift, x, y);
  }
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
    FDown = false;
    Repaint();
    TCustomControl::MouseUp(button, shift, x, y);
  }

private:
  bool FDown = false;
};

} // namespace

TErrorBox::TErrorBox(TComponent* owner, const std::string& caption, const std::string& message)
    : TForm(owner), FMessage(message) {
  BeginLoad();
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetBorderIcons(biSystemMenu);
  SetPosition(TPosition::poScreenCenter);
  SetCaption(caption);
  SetBounds(0, 0, 360, 120);
  FOkButton = &MakeComponent<TBoxButton>(this);
  FOkButton->SetName("OKButton");
  FOkButton->SetCaption(_("OK"));
  // 140 = (360 - 80) / 2 centres the button across the form's width.
  FOkButton->SetBounds(140, 80, 80, 25);
  FOkButton->SetParent(this);
  FOkButton->OnClick = [this](TObject*) { SetModalResult(mrOk); };
  EndLoad();
}

void TErrorBox::KeyDown(WPARAM& key, TShiftState shift) {
  if (key == VK_RETURN || key == VK_ESCAPE || key == VK_SPACE) {
    SetModalResult(mrOk);
    // Zeroing the key keeps it from going on to any further handling.
    key = 0;
    return;
  }
  TForm::KeyDown(key, shift);
}

void TErrorBox::Paint() {
  Canvas().SetBkMode(TBkMode::Transparent);
  Canvas().SetTextColor(clWindowText);
  Canvas().TextOut(16, 24, FMessage);
}
