#pragma once
// TWinControl: a control with a window of its own. The window's procedure is an object instance
// that calls MainWndProc, which runs WindowProc and hands any exception to the application; what
// WndProc leaves unhandled goes to DefaultHandler, which calls the system's default procedure.
//
// A windowed control routes the mouse to its graphic children (the one that holds the capture, else
// the one under the pointer) and paints them after itself, on the same device context.

#include "platform/ui/Control.h"
#include "platform/ui/Paint.h"

#include <vector>

using TKeyEvent = std::function<void(TObject* sender, WPARAM& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char& key)>;

struct TCreateParams {
  std::string Caption;
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  TRect Bounds;
  HWND Parent = nullptr;
  TBackendWindowKind Kind = TBackendWindowKind::Normal; // what a top-level window is to the desktop
};

class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  // The window, made when first asked for.
  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded() { Handle(); }

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int index) const;
  // The topmost visible child at a client point; disabled ones only when asked for.
  TControl* ControlAtPos(TPoint client, bool allowDisabled = false, bool allowWinControls = false) const;

  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int width);
  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;

  void SetFocus();
  bool Focused() const;
  bool CanFocus() const;

  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  // Asks the controls inside, the topmost first.
  bool DialogChar(char32_t letter) override;
  void Invalidate() override;
  void Update() override;
  void Repaint() override;
  void SetParent(TWinControl* parent) override;

  // Paints the visible graphic children on dc (the client area's device context).
  void PaintControls(HDC dc);
  void WndProc(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

  // The window system tells the control that its window is gone.
  void WindowGone() { FHandle = nullptr; }

  // For TControl: the list of children.
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void MoveControl(TControl* control, bool toFront);

protected:
  virtual void CreateParams(TCreateParams& params);
  virtual void CreateWnd();
  void DestroyHandle();
  // Paints the control's own client area (before its graphic children).
  virtual void PaintWindow(HDC) {}
  virtual void KeyDown(WPARAM& key, TShiftState shift);
  virtual void KeyUp(WPARAM& key, TShiftState shift);
  virtual void KeyPress(char& key);
  // The bounds were changed by the window system (a move, a maximize): take them over.
  virtual void UpdateBoundsFromWindow();
  void EnabledChanged() override;
  // The children that follow the parent's colour or font hear of its change.
  void ColorChanged() override;
  void FontChanged() override;
  HWND PaintHandle() const override;
  // A form is a top-level window; every other windowed control lives in its parent's window.
  virtual bool IsTopLevelForm() const { return false; }
  // The procedure DefaultHandler calls; the system's default unless a subclass says otherwise.
  WNDPROC FDefWndProc = DefWindowProcInstance();

private:
  void MainWndProc(TMessage& message);
  bool RouteMouseToGraphicChild(TMessage& message);
  void PaintHandler(TMessage& message);
  void PaintBorder();
  void EraseBackground(TMessage& message);
  bool SetCursorFromControl(TMessage& message);

  HWND FHandle = nullptr;
  WNDPROC FObjectInstance = nullptr;
  std::vector<TControl*> FControls; // bottom of the stacking first
  int FBorderWidth = 0;
};
