/*
 * Implements the push button: a left press sinks it and sets tracking, moves raise or sink it as
 * the pointer leaves or re-enters, and a release raises it again; Click passes the modal result to
 * the enclosing form before OnClick runs.
 */
#include "platform/ui/Button.h"

TForm* GetParentForm(TControl* control) {
  // The walk starts at the control itself, so a form passed in is its own parent form.
  for (TControl* c = control; c; c = c->Parent())
    if (auto* form = dynamic_cast<TForm*>(c)) return form;
  return nullptr;
}

TButton::TButton(TComponent* owner) : TCustomControl(owner) {
  // Opaque is correct here because Paint covers the whole client area, so invalidating it need not
  // erase first.
  SetControlStyle(ControlStyle() | csOpaque);
  SetParentFont(true);
  SetBounds(0, 0, 75, 25);
}

void TButton::SetDefault(bool value) {
  if (value == FDefault) return;
  FDefault = value;
  Invalidate();
}

void TButton::SetDown(bool down) {
  if (down == FDown) return;
  FDown = down;
  Invalidate();
}

void TButton::Click() {
  // The form's modal result is already set when the OnClick handler runs.
  if (FModalResult != mrNone)
    if (TForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  TCustomControl::Click();
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    // Tracking lets MouseMove lift the button while the pointer is dragged outside ClientRect and
    // sink it again on return.
    FTracking = true;
    SetDown(true);
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TButton::MouseMove(TShiftState shift, int x, int y) {
  if (FTracking) SetDown(ClientRect().Contains({x, y}));
  TCustomControl::MouseMove(shift, x, y);
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    FTracking = false;
    SetDown(false);
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

void TButton::Paint() {
  TCanvas& canvas = Canvas();
  TRect face = ClientRect();
  if (FDefault) {
    canvas.FrameRect(face, clBlack);
    // The face shrinks by one pixel on each side so the dark frame stays visible around it.
    face = {face.Left + 1, face.Top + 1, face.Right - 1, face.Bottom - 1};
  }
  canvas.DrawFrameControl(face, DFC_BUTTON, DFCS_BUTTONPUSH | (FDown ? DFCS_PUSHED : 0));
  canvas.SetBkMode(TBkMode::Transparent);
  canvas.SetTextColor(Enabled() ? Font().Color() : clGrayText);
  // While pressed, the caption moves one pixel right and down with the sunken face.
  const TRect text = FDown ? face.Translated(1, 1) : face;
  canvas.DrawCaption(text, Caption());
}
