#pragma once
// Hints: a control whose ShowHint is on (its own, or its parent's while ParentShowHint) shows its
// Hint in a small window below the pointer once the pointer has rested on it for HintPause
// milliseconds. The hint goes away when the pointer leaves the control, when a mouse button is
// pressed (and stays away until the pointer moves to another control), and after HintHidePause
// milliseconds, unless the control's hint stays while the pointer rests on it. A control without a
// hint of its own shows its parent's. The part of a hint after a "|" is not shown.
//
// THintController watches the pointer for the whole program: EnableHints makes one, owned by the
// application. It takes over the window system's pointer observer and goes on tracking the control
// under the pointer (mouse enter and leave) as the session did.

#include "platform/ui/Control.h"
#include "platform/ui/FloatingForm.h"

#include <cstdint>
#include <string>
#include <vector>

class TTimer;

// The small window that shows a hint; it stays on top and never takes the activation.
class THintWindow : public TFloatingForm {
public:
  explicit THintWindow(TComponent* owner);
  // Sizes the window to the text and shows it with its top-left corner near a screen point, kept on
  // the screen; lines wider than the screen are broken between words.
  void ActivateHint(TPoint at, const std::string& text);
  void ReleaseHint() { SetVisible(false); }
  const std::string& Text() const { return FText; }

protected:
  void Paint() override;

private:
  std::string FText;
  std::vector<std::string> FLines; // the text as shown, broken to the screen's width
};

class THintController : public TComponent {
public:
  explicit THintController(TComponent* owner);
  ~THintController() override;

  uint32_t HintPause = 500;      // milliseconds of rest before a hint shows
  uint32_t HintShortPause = 50;  // the same while another hint was just showing
  uint32_t HintHidePause = 2500; // milliseconds a hint stays

  THintWindow& Window() const { return *FWindow; }
  // The control whose hint shows or waits to show, or none.
  TControl* HintControl() const { return FControl; }
  void CancelHint();

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  void PointerMoved(HWND wnd, TPoint screen);
  void SetHintControl(TControl* control);
  void SetSuppressed(TControl* control);
  void Watch(TControl* control);
  void Unwatch(TControl* control);
  void TimerFired();

  THintWindow* FWindow = nullptr; // owned as a component
  TTimer* FTimer = nullptr;       // owned as a component
  TControl* FControl = nullptr;
  TControl* FSuppressed = nullptr; // a press hid its hint: no hint until the pointer leaves it
  bool FShowing = false;
  uint32_t FButtons = 0;
};

// The hint controller of the application, made when first asked for.
THintController& EnableHints();
// Takes away a hint that shows or waits to show (a menu or a dialog is opening).
void CancelHints();
// The short part of a hint: the text before a "|".
std::string GetShortHint(const std::string& hint);
