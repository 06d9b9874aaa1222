#include "platform/ui/Timer.h"

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  FWindow = AllocateHWnd([this](TMessage& m) {
    if (m.Msg == WM_TIMER && OnTimer && FEnabled) OnTimer(this);
  });
  Update();
}

TTimer::~TTimer() {
  DeallocateHWnd(FWindow);
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  Update();
}

void TTimer::SetInterval(uint32_t milliseconds) {
  if (milliseconds == FInterval) return;
  FInterval = milliseconds;
  Update();
}

// The timer runs only while it is enabled, has an interval and something to call.
void TTimer::Update() {
  KillTimer(FWindow, 1);
  if (FEnabled && FInterval > 0) SetTimer(FWindow, 1, FInterval);
}
