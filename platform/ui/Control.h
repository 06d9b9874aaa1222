#pragma once
// TControl: a visual component with bounds in its parent's client area, visibility, enabled state,
// cursor, hint, colour and caption, and the mouse events.
//
// Every message a control handles goes through Perform -> WindowProc -> WndProc, whose switch turns
// it into one of the protected handlers below; WindowProc can be replaced to watch or filter them.
// A graphic control (no window of its own) gets its mouse messages from its parent, in its own
// client coordinates; a control that takes a left press keeps the mouse until the button goes up.

#include "platform/gdi/Color.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Component.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

#include <string>

class TWinControl;

// Screen cursor numbers (TScreen::Cursors).
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32,
                      ssDouble = 64;

using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;

// Control styles.
constexpr unsigned csCaptureMouse = 1; // keeps the mouse while the left button is held after a press
constexpr unsigned csClickEvents = 2;  // a left press and release over the control is a click
constexpr unsigned csOpaque = 4;       // paints its whole client area: invalidating it does not erase
constexpr unsigned csDoubleClicks = 8; // a double click is a double click, not a second press
constexpr unsigned csAcceptsControls = 16;

// The mouse state of a modifier-and-button WParam.
TShiftState KeysToShiftState(WPARAM keys);
// The modifiers of a key message: Alt from its LParam, Shift and Ctrl from the keyboard state at
// the time of the key.
TShiftState KeyDataToShiftState(const TMessage& keyMessage);

class TControl : public TComponent {
public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* parent);

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
  void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
  void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
  void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
  // Every change of position or size passes here.
  virtual void SetBounds(int left, int top, int width, int height);
  virtual TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  // The screen position of the client area's top-left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so are all its parents.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool enabled);

  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor cursor) { FCursor = cursor; }
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& hint) { FHint = hint; }
  bool ShowHint() const;
  void SetShowHint(bool show);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool value) { FParentShowHint = value; }
  // A hint that stays while the pointer rests on the control, for a text too long to read in the
  // usual time; other hints go after the controller's HintHidePause.
  bool HintStays() const { return FHintStays; }
  void SetHintStays(bool stays) { FHintStays = stays; }
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool value);
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& font) { FFont.Assign(font); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool value);
  const std::string& Caption() const { return FText; }
  void SetCaption(const std::string& text);

  unsigned ControlStyle() const { return FControlStyle; }
  void SetControlStyle(unsigned style) { FControlStyle = style; }
  bool MouseCapture() const;
  void SetMouseCapture(bool capture);

  // Marks the control for painting when the queue is empty.
  virtual void Invalidate();
  // Paints what is invalid now.
  virtual void Update();
  // Paints the control now and puts it on the screen, without going through the queue.
  virtual void Repaint();
  void Refresh() { Repaint(); }
  void BringToFront();
  void SendToBack();

  LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  // The message entry point; replace it to watch or filter messages, call the saved one to pass on.
  TWndMethod WindowProc;
  virtual void WndProc(TMessage& message);
  virtual void DefaultHandler(TMessage&) {}

  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

  virtual void Click();
  virtual void DblClick();
  // Alt and a letter (upper case, UpperLetter) go round the controls of the window that has the keys:
  // a control whose caption underlines that letter acts on it and answers true; a plain one answers
  // false.
  virtual bool DialogChar(char32_t letter) { return false; }
  // For the controls on which the letter acts as a click: visible, enabled, and the letter theirs.
  bool ClickOnAccelerator(char32_t letter);

protected:
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  // The wheel turned over the control (delta in WHEEL_DELTA a notch, screen the pointer's point);
  // true when the control scrolled, false to hand the wheel to its parent.
  virtual bool MouseWheel(TShiftState, int /*delta*/, TPoint /*screen*/) { return false; }
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void EnabledChanged() { Invalidate(); }
  virtual void VisibleChanged() {}
  virtual void TextChanged() {}
  virtual void ColorChanged() { Invalidate(); }
  virtual void FontChanged() { Invalidate(); }
  virtual void ParentColorChanged();
  virtual void ParentFontChanged();
  // The windowed control whose canvas this control draws on: its parent, or itself when windowed.
  virtual HWND PaintHandle() const;

  void SetBoundsFields(int left, int top, int width, int height);
  void SetVisibleFlag(bool visible) { FVisible = visible; }

private:
  friend class TWinControl;
  void ButtonDown(TMessage& message, TMouseButton button, bool doubleClick);
  void ButtonUp(TMessage& message, TMouseButton button);

  TWinControl* FParent = nullptr;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  bool FVisible = true;
  bool FEnabled = true;
  TCursor FCursor = crDefault;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  bool FHintStays = false;
  TColor FColor = clBtnFace;
  bool FParentColor = false;
  TFont FFont;
  bool FParentFont = false;
  std::string FText;
  unsigned FControlStyle = csCaptureMouse | csClickEvents | csDoubleClicks;
  bool FClicked = false; // a left press went down on the control and has not come up
};

// The control that holds the mouse (a graphic control through its parent's window), or none.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);
// The visible control at a screen point, graphic controls included; none outside the program.
TControl* FindControlAtScreen(TPoint screen);
// Makes control the one under the pointer: the previous one gets CM_MOUSELEAVE, the new one
// CM_MOUSEENTER. The application calls it after every pointer event.
void TrackMouseControl(TControl* control);
