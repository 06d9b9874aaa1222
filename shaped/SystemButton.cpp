/*
 * A control that paints a caption-style button face for its kind and turns a left click into a
 * system command for its owner form. It registers with the form's coordinator when made and
 * unregisters when destroyed, unless the coordinator has gone first and called CoordinatorGone.
 * MouseDown starts tracking. MouseMove updates the pushed look as the pointer leaves or re-enters.
 * MouseUp ends tracking and sends the command only when the button is released inside. AutoSize
 * keeps the system caption-button size until a width or height is set through SetBounds.
 */
#include "shaped/SystemButton.h"

#include "platform/gdi/SystemMetrics.h"
#include "platform/ui/Form.h"
#include "shaped/FRCoordinator.h"

namespace {

// The owner test comes before the control is made, so a refused button leaves nothing behind.
TComponent* FormOwner(TComponent* owner) {
  return &::OwnerForm(owner, "TSystemButton");
}

} // namespace

// ---- construction ----

TSystemButton::TSystemButton(TComponent* owner) : TCustomControl(FormOwner(owner)) {
  // Sizes the button to the system extent at once; AutoSize starts on.
  ApplyAutoSize();
  FCoordinator = FindCoordinator(&OwnerForm());
  // The coordinator is used without a check here, but the destructor tolerates one that has
  // already gone.
  FCoordinator->AddSystemButton(this);
}

TSystemButton::~TSystemButton() {
  if (FCoordinator) FCoordinator->RemoveSystemButton(this);
}

// Settings read during loading may leave other bounds, so while AutoSize is still on, the system
// size is put back.
void TSystemButton::Loaded() {
  TCustomControl::Loaded();
  if (FAutoSize) ApplyAutoSize();
}

TForm& TSystemButton::OwnerForm() const {
  return *static_cast<TForm*>(Owner());
}

TSize TSystemButton::AutoSizeExtent() {
  // With SM_CXSIZE 18 and SM_CYSIZE 18, for instance, the button is 16 by 14.
  return {GetSystemMetrics(SM_CXSIZE) - 2, GetSystemMetrics(SM_CYSIZE) - 4};
}

// ---- properties ----

void TSystemButton::SetKind(TSysButtonKind kind) {
  if (kind == FKind) return;
  FKind = kind;
  Invalidate();
}

void TSystemButton::SetAutoSize(bool value) {
  if (value == FAutoSize) return;
  FAutoSize = value;
  if (FAutoSize) ApplyAutoSize();
}

void TSystemButton::SetGlyph(const TBitmap& glyph) {
  FGlyph = glyph.Clone();
  // This sets the kind directly rather than through SetKind. An empty glyph leaves the kind as it
  // was and repaints only for an sbGlyph button.
  if (!FGlyph.Empty()) FKind = TSysButtonKind::sbGlyph;
  if (FKind == TSysButtonKind::sbGlyph) Invalidate();
}

void TSystemButton::SetBounds(int left, int top, int width, int height) {
  // Moving without resizing keeps AutoSize; any new width or height turns it off.
  if (width != Width() || height != Height()) FAutoSize = false;
  TCustomControl::SetBounds(left, top, width, height);
}

void TSystemButton::ApplyAutoSize() {
  // Past this class's own SetBounds, which would take the new size for one set in code.
  const TSize size = AutoSizeExtent();
  TCustomControl::SetBounds(Left(), Top(), size.Width, size.Height);
}

void TSystemButton::EnabledChanged() {
  // Repaints at once so that the inactive face shows.
  TCustomControl::EnabledChanged();
  Repaint();
}

// ---- drawing ----

void TSystemButton::Paint() {
  if (FKind == TSysButtonKind::sbOwnerDraw) {
    if (OnDrawButton) OnDrawButton(this);
    return;
  }
  // A disabled button draws inactive even while pressed; otherwise the pushed flag follows
  // FPressed.
  const unsigned state = !Enabled() ? DFCS_INACTIVE : FPressed ? DFCS_PUSHED : 0;
  const TWindowState windowState = OwnerForm().WindowState();
  const TRect face{0, 0, Width(), Height()};
  TCanvas& canvas = Canvas();
  switch (FKind) {
  case TSysButtonKind::sbClose:
    canvas.DrawFrameControl(face, DFC_CAPTION, DFCS_CAPTIONCLOSE + state);
    break;
  case TSysButtonKind::sbMinimize:
    // On a minimized form the minimize button shows restore, and Command sends SC_RESTORE to
    // match.
    canvas.DrawFrameControl(
        face, DFC_CAPTION,
        (windowState == TWindowState::wsMinimized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN) + state);
    break;
  case TSysButtonKind::sbMaximize:
    canvas.DrawFrameControl(
        face, DFC_CAPTION,
        (windowState == TWindowState::wsMaximized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX) + state);
    break;
  case TSysButtonKind::sbHelp:
    canvas.DrawFrameControl(face, DFC_CAPTION, DFCS_CAPTIONHELP + state);
    break;
  case TSysButtonKind::sbGlyph:
    // The glyph is centred on the push face, for instance a 12 by 10 glyph on a 20 by 16 button at
    // (4, 3). Odd differences round down.
    canvas.DrawFrameControl(face, DFC_BUTTON, DFCS_BUTTONPUSH + state);
    // Centred, and not shifted when pushed.
    if (!FGlyph.Empty())
      canvas.Draw((Width() - FGlyph.Width()) / 2, (Height() - FGlyph.Height()) / 2, FGlyph);
    break;
  case TSysButtonKind::sbOwnerDrawFace:
    canvas.DrawFrameControl(face, DFC_BUTTON, DFCS_BUTTONPUSH + state);
    if (OnDrawButton) OnDrawButton(this);
    break;
  case TSysButtonKind::sbOwnerDraw:
    break;
  }
}

// ---- the mouse ----

bool TSystemButton::Inside(int x, int y) const {
  // Client coordinates with a half-open range: x equal to ClientWidth is outside.
  return x >= 0 && x < ClientWidth() && y >= 0 && y < ClientHeight();
}

void TSystemButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  // Only the left button presses and tracks; other buttons go only to the base handling.
  if (button != TMouseButton::mbLeft) return;
  FPressed = true;
  Repaint();
  FTracking = true;
}

void TSystemButton::MouseMove(TShiftState shift, int x, int y) {
  TCustomControl::MouseMove(shift, x, y);
  if (!FTracking) return;
  const bool inside = Inside(x, y);
  // Repaints only when the pointer crosses the edge, not on every move inside or outside.
  if (inside == FPressed) return;
  FPressed = inside;
  Repaint();
}

void TSystemButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  if (!FTracking || button != TMouseButton::mbLeft) return;
  FTracking = false;
  FPressed = false;
  Repaint();
  // Releasing outside cancels the click: the face is already drawn up and no command is sent.
  if (!Inside(x, y)) return;
  const WPARAM command = Command();
  // sbGlyph and the owner-draw kinds yield 0, so they only paint and send nothing.
  if (command == 0) return;
  // Sent, not posted: the form has handled it (closed, say) before the release handling returns.
  // The handling may free this button, so nothing of it is touched afterwards.
  SendMessage(OwnerForm().Handle(), WM_SYSCOMMAND, command, static_cast<LPARAM>(-1));
}

WPARAM TSystemButton::Command() const {
  const TWindowState windowState = OwnerForm().WindowState();
  switch (FKind) {
  case TSysButtonKind::sbClose:
    return SC_CLOSE;
  case TSysButtonKind::sbMinimize:
    return windowState == TWindowState::wsMinimized ? SC_RESTORE : SC_MINIMIZE;
  case TSysButtonKind::sbMaximize:
    return windowState == TWindowState::wsMaximized ? SC_RESTORE : SC_MAXIMIZE;
  case TSysButtonKind::sbHelp:
    return SC_CONTEXTHELP;
  default:
    return 0;
  }
}
