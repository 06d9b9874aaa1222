/*
 * TForm registers with Screen on construction and leaves Screen and Application on destruction.
 * CreateParams derives the window style from border style, border icons and form style. SetVisible
 * places the form on its first show, fires OnShow or OnHide and applies the window state.
 * ShowModal disables the other visible top-level windows and pumps Application->HandleMessage
 * until a modal result is set. Close goes through CloseQuery and OnClose, then ends a modal loop,
 * terminates the application for the main form, or hides, minimizes or releases the form.
 */
#include "platform/ui/Form.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/MessageViews.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace {

// A bound of 0 or less means no limit. E.g. width 500, max 400, min 0 gives 400.
int Clamp(int value, int low, int high) {
  if (high > 0) value = std::min(value, high);
  if (low > 0) value = std::max(value, low);
  return value;
}

// Re-enables the windows a modal form disabled and gives the activation back, on every way out.
class TModalScope {
public:
  TModalScope(HWND own) : FActiveBefore(GetActiveWindow()) {
    ReleaseCapture();
    for (HWND w : TopLevelWindows())
      if (w != own && IsWindowVisible(w) && IsWindowEnabled(w)) {
        EnableWindow(w, false);
        FDisabled.push_back(w);
      }
  }
  ~TModalScope() {
    for (HWND w : FDisabled)
      if (IsWindow(w)) EnableWindow(w, true);
    if (IsWindow(FActiveBefore) && IsWindowVisible(FActiveBefore)) SetActiveWindow(FActiveBefore);
    // The pointer moved on meanwhile: what lies under it now is hovered, nothing else.
    if (!FDisabled.empty()) RecheckPointer();
  }

private:
  HWND FActiveBefore;
  std::vector<HWND> FDisabled;
};

} // namespace

TForm::TForm(TComponent* owner) : TCustomControl(owner) {
  // Only the flag changes here; no window is shown.
  SetVisibleFlag(false); // a form shows when asked to
  SetBoundsFields(0, 0, 320, 240);
  if (Screen) Screen->AddForm(this);
}

TForm::~TForm() {
  if (Screen) Screen->RemoveForm(this);
  if (Application) Application->FormDestroyed(this);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  FBorderStyle = style;
}

void TForm::SetFormStyle(TFormStyle style) {
  if (style == FFormStyle) return;
  FFormStyle = style;
  // Without a handle, CreateParams applies the style when the window is made.
  if (HandleAllocated())
    SetWindowPos(Handle(), style == TFormStyle::fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::ShowWithoutActivating() {
  SetVisibleFlag(true);
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

void TForm::CreateParams(TCreateParams& params) {
  params.Caption = Caption();
  params.Bounds = BoundsRect();
  params.Parent = nullptr;
  switch (FBorderStyle) {
  case TFormBorderStyle::bsNone:
    params.Style = WS_POPUP;
    break;
  case TFormBorderStyle::bsSizeable:
  case TFormBorderStyle::bsSizeToolWin:
    params.Style = WS_CAPTION | WS_THICKFRAME;
    break;
  default:
    params.Style = WS_CAPTION;
    break;
  }
  // A borderless form gets no system menu whatever its icons say.
  if (FBorderStyle != TFormBorderStyle::bsNone && (FBorderIcons & biSystemMenu)) params.Style |= WS_SYSMENU;
  // A dialog frame has no minimize or maximize icons, whatever the border icons say.
  if (FBorderStyle != TFormBorderStyle::bsNone && FBorderStyle != TFormBorderStyle::bsDialog) {
    if (FBorderIcons & biMinimize) params.Style |= WS_MINIMIZEBOX;
    if (FBorderIcons & biMaximize) params.Style |= WS_MAXIMIZEBOX;
  }
  if (FBorderStyle == TFormBorderStyle::bsToolWindow || FBorderStyle == TFormBorderStyle::bsSizeToolWin)
    params.ExStyle |= WS_EX_TOOLWINDOW;
  if (FFormStyle == TFormStyle::fsStayOnTop) params.ExStyle |= WS_EX_TOPMOST;
  if (!Enabled()) params.Style |= WS_DISABLED;
  params.Kind = WindowKind();
}

TBackendWindowKind TForm::WindowKind() const {
  // An explicitly set kind wins over the one derived from the border style.
  if (FWindowKind) return *FWindowKind;
  return FBorderStyle == TFormBorderStyle::bsDialog ? TBackendWindowKind::Dialog : TBackendWindowKind::Normal;
}

void TForm::CreateWnd() {
  TCustomControl::CreateWnd();
}

void TForm::SetBounds(int left, int top, int width, int height) {
  TCustomControl::SetBounds(left, top, Clamp(width, FConstraints.MinWidth, FConstraints.MaxWidth),
                            Clamp(height, FConstraints.MinHeight, FConstraints.MaxHeight));
}

void TForm::PlaceOnFirstShow() {
  // Placement happens only on the first show; later shows keep where the form was.
  if (FShownOnce) return;
  FShownOnce = true;
  TRect area;
  switch (FPosition) {
  case TPosition::poScreenCenter:
  case TPosition::poDesktopCenter:
    area = Screen ? Screen->WorkAreaRect() : TRect{};
    break;
  case TPosition::poMainFormCenter:
  case TPosition::poOwnerFormCenter:
    // A form does not centre on itself: the main form centres on the work area instead.
    if (Application && Application->MainForm() && Application->MainForm() != this)
      area = Application->MainForm()->BoundsRect();
    else if (Screen)
      area = Screen->WorkAreaRect();
    break;
  default:
    return;
  }
  // E.g. a work area 1920 by 1040 at the origin and a 320 by 240 form give left 800, top 400.
  SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(),
            Height());
}

void TForm::SetVisible(bool visible) {
  // Nothing happens when the flag matches and either no window exists or its visibility matches
  // too.
  if (visible == Visible() && (!HandleAllocated() || IsWindowVisible(Handle()) == visible)) return;
  if (visible) {
    PlaceOnFirstShow();
    if (OnShow) OnShow(this);
    TControl::SetVisible(true);
    ApplyWindowState();
  } else {
    if (OnHide) OnHide(this);
    TControl::SetVisible(false);
    if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
  }
}

void TForm::ApplyWindowState() {
  HWND wnd = Handle();
  switch (FWindowState) {
  case TWindowState::wsMaximized:
    ShowWindow(wnd, SW_MAXIMIZE);
    break;
  case TWindowState::wsMinimized:
    ShowWindow(wnd, SW_SHOWMINIMIZED);
    break;
  default:
    ShowWindow(wnd, IsWindowVisible(wnd) ? SW_RESTORE : SW_SHOW);
    break;
  }
}

void TForm::SetWindowState(TWindowState state) {
  if (state == FWindowState) return;
  FWindowState = state;
  if (HandleAllocated() && Visible())
    ShowWindow(Handle(), state == TWindowState::wsMaximized   ? SW_MAXIMIZE
                         : state == TWindowState::wsMinimized ? SW_MINIMIZE
                                                              : SW_RESTORE);
}

void TForm::Show() {
  SetVisible(true);
  // A minimized form is shown but not activated.
  if (HandleAllocated() && FWindowState != TWindowState::wsMinimized) SetActiveWindow(Handle());
}

TModalResult TForm::ShowModal() {
  // Throws for a visible, disabled or already modal form.
  if (Visible() || !Enabled() || FModal) throw Exception("Cannot make a visible window modal");
  HWND own = Handle();
  FModalResult = mrNone;
  {
    TModalScope scope(own);
    FModal = true;
    SetWindowModal(own, true);
    try {
      Show();
      while (FModalResult == mrNone && Application && !Application->Terminated()) {
        Application->HandleMessage();
        // A form hidden without a result counts as cancelled.
        if (!Visible() && FModalResult == mrNone) FModalResult = mrCancel;
      }
    } catch (...) {
      FModal = false;
      SetWindowModal(own, false);
      Hide();
      throw;
    }
    FModal = false;
    SetWindowModal(own, false);
    // Hidden before the scope ends, so the activation goes back to the window active before.
    Hide();
  }
  return FModalResult;
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TForm::Close() {
  if (!CloseQuery()) return;
  const bool mainForm = Application && Application->MainForm() == this;
  // The default action frees a non-modal main form and hides every other form; OnClose may change
  // it.
  TCloseAction action = mainForm && !FModal ? TCloseAction::caFree : TCloseAction::caHide;
  if (OnClose) OnClose(this, action);
  if (action == TCloseAction::caNone) return;
  // For a modal form any action but caNone only ends the loop, with mrCancel if no result is set.
  if (FModal) {
    if (FModalResult == mrNone) FModalResult = mrCancel;
    return;
  }
  // The main form ends the application whatever the action.
  if (mainForm) {
    Application->Terminate();
    return;
  }
  switch (action) {
  case TCloseAction::caHide:
    Hide();
    break;
  case TCloseAction::caMinimize:
    SetWindowState(TWindowState::wsMinimized);
    break;
  case TCloseAction::caFree:
    Release();
    break;
  default:
    break;
  }
}

void TForm::Release() {
  // Freeing is posted as CM_RELEASE to the application window; with no application handle nothing
  // happens.
  if (Application && Application->Handle())
    PostMessage(Application->Handle(), CM_RELEASE, reinterpret_cast<WPARAM>(this));
}

void TForm::AfterConstruction() {
  if (OnCreate) OnCreate(this);
}

void TForm::BeforeDestruction() {
  // Skips the events if destruction is already under way.
  if (Destroying()) return;
  TCustomControl::BeforeDestruction();
  if (OnDestroy) OnDestroy(this);
}

void TForm::Paint() {
  if (OnPaint) OnPaint(this);
}

void TForm::TextChanged() {
  if (HandleAllocated()) SetWindowText(Handle(), Caption());
}

void TForm::Activated(bool active) {
  FActive = active;
  // While the program shuts down, activation moves from window to window; nobody is told.
  if (Destroying() || (Application && Application->Destroying())) return;
  if (active && Screen) Screen->SetActiveForm(this);
  if (active && OnActivate) OnActivate(this);
  if (!active && OnDeactivate) OnDeactivate(this);
}

void TForm::Resized(WPARAM sizeType) {
  // SIZE_MINIMIZED and SIZE_MAXIMIZED map directly; any other size type counts as normal.
  FWindowState = sizeType == SIZE_MINIMIZED   ? TWindowState::wsMinimized
                 : sizeType == SIZE_MAXIMIZED ? TWindowState::wsMaximized
                                              : TWindowState::wsNormal;
  if (OnResize) OnResize(this);
}

void TForm::WndProc(TMessage& m) {
  switch (m.Msg) {
  case WM_ACTIVATE:
    Activated(TWMActivate(m).Active != WA_INACTIVE);
    break;
  case WM_SIZE:
    Resized(TWMSize(m).SizeType);
    break;
  case WM_CLOSE:
    Close(); // the form decides; the system's default would destroy the window
    return;
  case WM_SYSCHAR:
    // Alt plus a letter goes to DialogChar in upper case; when it handles the character the
    // message stops here.
    if (DialogChar(UpperLetter(static_cast<char32_t>(m.WParam)))) return;
    break;
  default:
    break;
  }
  TCustomControl::WndProc(m);
}
