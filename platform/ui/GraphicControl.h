#pragma once
// TGraphicControl: a control without a window. Its parent paints it (Paint, on the parent's device
// context moved to the control's corner and clipped to its bounds) and routes its mouse messages.

#include "platform/ui/Control.h"
#include "platform/ui/Paint.h"

class TGraphicControl : public TControl {
public:
  explicit TGraphicControl(TComponent* owner) : TControl(owner) {}
  void WndProc(TMessage& message) override;

protected:
  virtual void Paint() {}
  // The canvas Paint draws on, with the origin at the control's top-left corner; only while Paint runs.
  TCanvas& Canvas() const;

private:
  HDC FPaintDC = nullptr;
};
