#include "platform/ui/Hint.h"

#include "platform/ui/Application.h"
#include "platform/ui/DrawText.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Timer.h"
#include "platform/ui/WindowSystem.h"

#include <algorithm>

namespace {

constexpr int PointerHeight = 20; // the hint goes below the pointer's picture

// The control whose hint shows for the control under the pointer: the nearest one, itself or a
// parent, that has a hint; none when that one does not show hints.
TControl* HintSource(TControl* control) {
  while (control && control->Hint().empty())
    control = control->Parent();
  return control && control->ShowHint() ? control : nullptr;
}

void TrackOnly(HWND wnd, TPoint screen) {
  TrackMouseControl(wnd ? FindControlAtScreen(screen) : nullptr);
}

} // namespace

std::string GetShortHint(const std::string& hint) {
  return hint.substr(0, hint.find('|'));
}

// ---- the window ----

THintWindow::THintWindow(TComponent* owner) : TFloatingForm(owner, TBackendWindowKind::Hint) {
  BeginLoad();
  SetColor(clInfoBk);
  Font().SetColor(clInfoText);
  EndLoad();
}

void THintWindow::ActivateHint(TPoint at, const std::string& text) {
  FText = text;
  // A hint may run over several lines, each ended by a line feed; a line wider than the screen is
  // broken between words, so the whole hint stays readable on a small or enlarged screen.
  const TRect area = Screen ? Screen->WorkAreaRect() : TRect{0, 0, 0, 0};
  FLines = WrapText(Font().LogFont(), text, area.Width() - 8);
  int width = 8, height = 4;
  for (const std::string& line : FLines) {
    const TSize size = GetTextExtent(Font().LogFont(), line.empty() ? " " : line);
    width = std::max(width, size.Width + 8);
    height += size.Height;
  }
  const TRect place = Screen ? area : TRect{0, 0, width, height};
  int x = std::max(place.Left, std::min(at.X, place.Right - width));
  int y = at.Y + PointerHeight;
  if (y + height > place.Bottom) y = at.Y - height - 2;
  SetBounds(x, std::max(place.Top, y), width, height);
  Invalidate();
  SetVisible(true); // shown without taking the activation
}

void THintWindow::Paint() {
  TCanvas& canvas = Canvas();
  canvas.FrameRect(ClientRect(), clBlack);
  canvas.SetBkMode(TBkMode::Transparent);
  canvas.SetTextColor(Font().Color());
  int y = 2;
  for (const std::string& line : FLines) {
    canvas.TextOut(4, y, line);
    y += canvas.TextExtent(line.empty() ? " " : line).Height;
  }
}

// ---- the controller ----

THintController::THintController(TComponent* owner) : TComponent(owner) {
  FWindow = &MakeComponent<THintWindow>(this);
  FTimer = &MakeComponent<TTimer>(this);
  FTimer->SetEnabled(false);
  FTimer->OnTimer = [this](TObject*) { TimerFired(); };
  SetPointerObserver([this](HWND wnd, TPoint screen) { PointerMoved(wnd, screen); });
}

THintController::~THintController() {
  if (WindowSystemRunning()) SetPointerObserver(TrackOnly);
  SetHintControl(nullptr);
}

void THintController::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove) {
    if (component == FControl) {
      FControl = nullptr;
      CancelHint();
    }
    if (component == FSuppressed) FSuppressed = nullptr;
  }
  TComponent::Notification(component, operation);
}

void THintController::SetHintControl(TControl* control) {
  TControl* old = FControl;
  FControl = control;
  Watch(control);
  Unwatch(old);
}

void THintController::SetSuppressed(TControl* control) {
  TControl* old = FSuppressed;
  FSuppressed = control;
  Watch(control);
  Unwatch(old);
}

void THintController::Watch(TControl* control) {
  if (control) FreeNotification(control);
}

// Stops hearing of a control's end unless it is still referred to.
void THintController::Unwatch(TControl* control) {
  if (control && control != FControl && control != FSuppressed) RemoveFreeNotification(control);
}

void THintController::CancelHint() {
  FTimer->SetEnabled(false);
  if (FShowing) FWindow->ReleaseHint();
  FShowing = false;
}

void THintController::PointerMoved(HWND wnd, TPoint screen) {
  TControl* under = wnd ? FindControlAtScreen(screen) : nullptr;
  TrackMouseControl(under);
  if (under && under == FWindow) return; // the pointer reached the hint itself: nothing changes
  const uint32_t buttons = WindowSystem().ButtonsDown;
  const bool pressed = (buttons & ~FButtons) != 0;
  FButtons = buttons;
  TControl* source = HintSource(under);
  if (source != FSuppressed) SetSuppressed(nullptr);
  if (pressed && source) {
    CancelHint();
    SetSuppressed(source);
    SetHintControl(nullptr);
    return;
  }
  if (source == FSuppressed) source = nullptr;
  if (source == FControl) return;
  const bool wasShowing = FShowing;
  CancelHint();
  SetHintControl(source);
  if (!source) return;
  FTimer->SetInterval(wasShowing ? HintShortPause : HintPause);
  FTimer->SetEnabled(true);
}

void THintController::TimerFired() {
  FTimer->SetEnabled(false);
  if (FShowing) {
    CancelHint(); // it has been up long enough
    return;
  }
  if (!FControl) return;
  FWindow->ActivateHint(GetCursorPos(), GetShortHint(FControl->Hint()));
  FShowing = true;
  if (FControl->HintStays()) return; // it goes when the pointer leaves or a button is pressed
  FTimer->SetInterval(HintHidePause);
  FTimer->SetEnabled(true);
}

namespace {

THintController* FindHints() {
  if (!Application) return nullptr;
  for (int i = 0; i < Application->ComponentCount(); ++i)
    if (auto* hints = dynamic_cast<THintController*>(Application->Components(i))) return hints;
  return nullptr;
}

} // namespace

THintController& EnableHints() {
  if (THintController* hints = FindHints()) return *hints;
  return MakeComponent<THintController>(Application);
}

void CancelHints() {
  if (THintController* hints = FindHints()) hints->CancelHint();
}
