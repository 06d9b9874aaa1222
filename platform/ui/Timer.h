#pragma once
// TTimer: calls OnTimer every Interval milliseconds while Enabled, from the message loop.

#include "platform/ui/Component.h"
#include "platform/ui/Window.h"

#include <cstdint>

class TTimer : public TComponent {
public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled);
  uint32_t Interval() const { return FInterval; }
  void SetInterval(uint32_t milliseconds);
  TNotifyEvent OnTimer;

private:
  void Update();

  bool FEnabled = true;
  uint32_t FInterval = 1000;
  HWND FWindow = nullptr;
};
