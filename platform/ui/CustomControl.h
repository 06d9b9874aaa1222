#pragma once
// TCustomControl: a windowed control that paints itself (Paint) before its graphic children.

#include "platform/ui/WinControl.h"

class TCustomControl : public TWinControl {
public:
  explicit TCustomControl(TComponent* owner) : TWinControl(owner) {}

protected:
  virtual void Paint() {}
  void PaintWindow(HDC dc) override;
  // The canvas Paint draws on, with the origin at the client area's top-left corner; only while Paint runs.
  TCanvas& Canvas() const;

private:
  HDC FPaintDC = nullptr;
};
