// The form window hook: what a coordinator does with the messages of its form's window. It reports the
// caption area (or the whole client area) as the caption, so that the system moves the window from
// there; opens the caption's popup menu from the system-menu picture, a right click and Alt+Space;
// toggles maximizing on a double-click in the caption; lets the menu's shortcut keys work; paints the
// caption area under the form's own painting; rebuilds the regions when the size changes; and paints
// the caption again when the form is activated or deactivated.
//
// Every message is passed on exactly once or not at all. The hook keeps no state between messages:
// a popup menu's loop brings further messages to it while it runs. Any step can run program code that
// frees components, so each step looks at the coordinator's fields afresh.

#include "platform/ui/Form.h"
#include "platform/ui/MessageViews.h"
#include "platform/ui/Paint.h"
#include "shaped/CaptionRegion.h"
#include "shaped/CaptionText.h"
#include "shaped/FRCoordinator.h"
#include "shaped/FormRegion.h"
#include "shaped/MacrosExtRgn.h"
#include "shaped/SystemButton.h"

#include <optional>

TCaptionRegion* TFRCoordinator::Caption() const {
  return dynamic_cast<TCaptionRegion*>(FCaptionRegion);
}

void TFRCoordinator::Dispatch(TMessage& message) {
  // A form being destroyed takes its window down first, while the hook is still in place: its
  // last messages only pass through, since the caption parts must not look at a form half gone.
  const TComponent* form = FForm;
  if (!form || form->Destroying()) {
    PassOn(message);
    return;
  }
  switch (message.Msg) {
  case WM_SIZE:
    HookSize(message);
    break;
  case WM_ACTIVATE:
    HookActivate(message);
    break;
  case WM_PAINT:
    HookPaint(message);
    break;
  case WM_NCHITTEST:
    HookHitTest(message);
    break;
  case WM_NCLBUTTONDOWN:
    HookLeftDown(message);
    break;
  case WM_NCLBUTTONDBLCLK:
    HookDoubleClick(message);
    break;
  case WM_NCRBUTTONDOWN:
    HookRightDown(message);
    break;
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
    HookKey(message);
    break;
  case WM_SYSCHAR:
    HookSysChar(message);
    break;
  default:
    PassOn(message);
    break;
  }
}

void TFRCoordinator::HookSize(TMessage& message) {
  // The regions follow the new size before the form's own size handling runs; the form's bounds
  // already hold the new size. Walked by index: a handler may add or remove components.
  for (size_t i = 0; i < FExternalRegions.size() && !FReleased; ++i)
    if (auto* macro = dynamic_cast<TMacrosExtRgn*>(FExternalRegions[i])) macro->Changed();
  if (FFormRegion && !FReleased) FFormRegion->SizeChanged();
  if (FCaptionRegion && !FReleased) FCaptionRegion->SizeChanged();
  PassOn(message);
  // The minimize and maximize faces follow the new window state.
  for (size_t i = 0; i < FSystemButtons.size(); ++i) {
    TSystemButton* button = FSystemButtons[i];
    switch (button->Kind()) {
    case TSysButtonKind::sbMinimize:
    case TSysButtonKind::sbMaximize:
    case TSysButtonKind::sbOwnerDraw:
    case TSysButtonKind::sbOwnerDrawFace:
      button->Refresh();
      break;
    default:
      break;
    }
  }
}

void TFRCoordinator::HookActivate(TMessage& message) {
  // Passed on first: the form sets its active flag, which the caption's colours follow.
  PassOn(message);
  if (TCaptionRegion* caption = Caption()) caption->InvalidateCaption();
  for (size_t i = 0; i < FCaptionTexts.size(); ++i)
    FCaptionTexts[i]->Refresh();
}

void TFRCoordinator::HookPaint(TMessage& message) {
  std::optional<TPaintGuard> paint;
  // Begin-paint has the form erase its background first (that message is passed on), so the caption
  // lies over the background and under the form's controls.
  if (!TWMPaint(message).DC && IsWindow(FWnd)) {
    paint.emplace(FWnd);
    TWMPaint::SetDC(message, paint->DC());
  }
  if (TCaptionRegion* caption = Caption(); caption && TWMPaint(message).DC)
    caption->PaintCaption(*TWMPaint(message).DC);
  PassOn(message);
}

void TFRCoordinator::HookHitTest(TMessage& message) {
  PassOn(message);
  if (message.Result != HTCLIENT) return;
  if (FFormRegion && FFormRegion->ClientDrag())
    message.Result = HTCAPTION;
  else if (TCaptionRegion* caption = Caption();
           caption && caption->HitTest(TWMNCHitTest(message).Pos) != TCaptionHit::chOutside)
    message.Result = HTCAPTION;
}

void TFRCoordinator::HookLeftDown(TMessage& message) {
  // A press on the picture opens the menu and moves nothing; elsewhere the system moves the window
  // where the hit test answered the caption.
  if (TCaptionRegion* caption = Caption();
      caption && caption->HitTest(TWMNCMouse(message).Pos) == TCaptionHit::chSysMenu) {
    caption->PopupSysMenu(-1, -1);
    return;
  }
  PassOn(message);
}

void TFRCoordinator::HookDoubleClick(TMessage& message) {
  TCaptionRegion* caption = Caption();
  const TWMNCMouse mouse(message);
  if (!caption || mouse.HitTest != HTCAPTION) {
    PassOn(message);
    return;
  }
  if (caption->HitTest(mouse.Pos) != TCaptionHit::chCaption) {
    // On the picture, or on a client point that answered the caption only through ClientDrag.
    caption->ExecuteDefaultItem();
    return;
  }
  TForm& form = *FForm;
  if (form.BorderStyle() != TFormBorderStyle::bsNone || !(form.BorderIcons() & biMaximize)) {
    PassOn(message);
    return;
  }
  form.SetWindowState(form.WindowState() == TWindowState::wsMaximized ? TWindowState::wsNormal
                                                                      : TWindowState::wsMaximized);
}

void TFRCoordinator::HookRightDown(TMessage& message) {
  TCaptionRegion* caption = Caption();
  const TWMNCMouse mouse(message);
  if (!caption || mouse.HitTest != HTCAPTION) {
    PassOn(message);
    return;
  }
  caption->PopupSysMenu(mouse.Pos.X, mouse.Pos.Y);
}

void TFRCoordinator::HookKey(TMessage& message) {
  // The menu's shortcuts work while it is closed, and their keys go no further.
  TCaptionRegion* caption = Caption();
  if (caption && caption->PopupMenu() && caption->PopupMenu()->IsShortCut(message)) return;
  PassOn(message);
}

void TFRCoordinator::HookSysChar(TMessage& message) {
  // Alt+Space opens the menu below the picture, as it opens the system menu of a window with a title.
  TCaptionRegion* caption = Caption();
  if (TWMChar(message).CharCode == ' ' && caption && caption->SysMenuPicture().Visible() &&
      caption->PopupMenu()) {
    caption->PopupSysMenu(-1, -1);
    return;
  }
  PassOn(message);
}
