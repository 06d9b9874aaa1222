#pragma once
// TForm: a top-level window with a border style, border icons, a caption, a window state, the
// active flag, stay-on-top, size constraints, Show, Hide, ShowModal and Close.
//
// A form builds its components in its constructor between BeginLoad and EndLoad. Its creation
// event runs from AfterConstruction (MakeComponent, TApplication::CreateForm), its destruction
// event from BeforeDestruction, so both see the whole object.

#include "platform/ui/CustomControl.h"

#include <optional>

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderIcons = unsigned;
constexpr TBorderIcons biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8;
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TPosition {
  poDesigned,
  poDefault,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                       mrNo = 7;

struct TSizeConstraints {
  int MinWidth = 0; // 0: no limit
  int MinHeight = 0;
  int MaxWidth = 0;
  int MaxHeight = 0;
};

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

class TForm : public TCustomControl {
public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle style);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons icons) { FBorderIcons = icons; }
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition position) { FPosition = position; }
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle style);
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState state);
  TSizeConstraints& Constraints() { return FConstraints; }
  // What the window is to the desktop; by default a dialog for the dialog border style, else a
  // normal window. Takes effect when the window is made.
  TBackendWindowKind WindowKind() const;
  void SetWindowKind(TBackendWindowKind kind) { FWindowKind = kind; }
  // True while the form is the active window.
  bool Active() const { return FActive; }
  void SetClientWidth(int width) { SetWidth(width + 2 * BorderWidth()); }
  void SetClientHeight(int height) { SetHeight(height + 2 * BorderWidth()); }

  void Show();
  void Hide() { SetVisible(false); }
  // Shows the form with every other window disabled and returns its modal result once it is set.
  TModalResult ShowModal();
  bool Modal() const { return FModal; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult result) { FModalResult = result; }
  void Close();
  bool CloseQuery();
  // Destroys the form once the messages already queued are handled.
  void Release();

  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool visible) override;
  void AfterConstruction() override;
  void BeforeDestruction() override;
  void WndProc(TMessage& message) override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnResize;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

protected:
  // Shows the window without taking the focus from the active one: hints and popup menus.
  void ShowWithoutActivating();
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  bool IsTopLevelForm() const override { return true; }
  void Paint() override;
  void TextChanged() override;
  virtual void Activated(bool active);
  virtual void Resized(WPARAM sizeType);

private:
  void PlaceOnFirstShow();
  void ApplyWindowState();

  TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
  TBorderIcons FBorderIcons = biSystemMenu | biMinimize | biMaximize;
  TPosition FPosition = TPosition::poDesigned;
  TFormStyle FFormStyle = TFormStyle::fsNormal;
  TWindowState FWindowState = TWindowState::wsNormal;
  std::optional<TBackendWindowKind> FWindowKind;
  TSizeConstraints FConstraints;
  bool FActive = false;
  bool FModal = false;
  bool FShownOnce = false;
  TModalResult FModalResult = mrNone;
};
