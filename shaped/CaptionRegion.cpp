#include "shaped/CaptionRegion.h"

#include "platform/ui/Form.h"
#include "shaped/FormRegion.h"

namespace {

// The duplicate test comes before every other step, so a refused component never reaches the
// coordinator.
TComponent* OwnerWithoutCaptionRegion(TComponent* owner) {
  if (owner)
    for (int i = 0; i < owner->ComponentCount(); ++i)
      if (dynamic_cast<TCaptionRegion*>(owner->Components(i)))
        throw EDuplicateComponent("Only one TCaptionRegion component on a form is allowed");
  return owner;
}

} // namespace

// ---- construction ----

TCaptionRegion::TCaptionRegion(TComponent* owner)
    : TRegionComp(OwnerWithoutCaptionRegion(owner), "TCaptionRegion"),
      FSysMenuPicture(std::make_unique<TSysMenuPicture>(this)),
      FLabels(std::make_unique<TCaptionLabels>(*this)) {
  Coordinator()->AttachCaptionRegion(this);
}

TCaptionRegion::~TCaptionRegion() {
  // The form loses its caption: everything that was drawn for it is painted again.
  if (auto* form = dynamic_cast<TForm*>(Owner()); form && !form->Destroying() && form->HandleAllocated()) {
    form->Invalidate();
    const TRegion frame = TRegion::Rect(0, 0, form->Width(), form->Height());
    SendMessage(form->Handle(), WM_NCPAINT, reinterpret_cast<WPARAM>(&frame));
  }
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FLabels.reset();
  FSysMenuPicture.reset();
  if (Coordinator()) Coordinator()->DetachCaptionRegion();
}

void TCaptionRegion::Loaded() {
  TRegionComp::Loaded();
  // A loader fills the glyph's pixels in place, past its setter: the transparency follows here.
  if (!FSysMenuPicture->Glyph().Empty()) FSysMenuPicture->UpdateGlyphTransparency();
}

// ---- properties ----

void TCaptionRegion::SetActiveColor(TColor value) {
  if (value == FActiveColor) return;
  FActiveColor = value;
  InvalidateForm();
}

void TCaptionRegion::SetInactiveColor(TColor value) {
  if (value == FInactiveColor) return;
  FInactiveColor = value;
  InvalidateForm();
}

void TCaptionRegion::SetLabels(const TCaptionLabels& labels) {
  FLabels->Assign(labels);
  InvalidateForm();
}

void TCaptionRegion::SetSysMenuPicture(const TSysMenuPicture& picture) {
  FSysMenuPicture->Assign(picture);
  InvalidateForm();
}

void TCaptionRegion::SetPopupMenu(TPopupMenu* menu) {
  if (menu == FPopupMenu) return;
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = menu;
  // A plain reference: the menu tells when it goes, so it is never used after that.
  if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TCaptionRegion::Notification(TComponent* component, TOperation operation) {
  TRegionComp::Notification(component, operation);
  if (operation == TOperation::opRemove && component == FPopupMenu) FPopupMenu = nullptr;
}

TForm& TCaptionRegion::Form() const {
  return *static_cast<TForm*>(Owner());
}

TPoint TCaptionRegion::WindowOffset() const {
  const TForm& form = Form();
  const TPoint origin = form.ClientOrigin();
  return {form.Left() - origin.X, form.Top() - origin.Y};
}

TColor TCaptionRegion::StateColor() const {
  return Form().Active() ? FActiveColor : FInactiveColor;
}

void TCaptionRegion::InvalidateForm() const {
  TForm& form = Form();
  if (!form.Destroying()) form.Invalidate();
}

void TCaptionRegion::RegionChanged() {
  InvalidateForm();
}

// ---- for the window hook ----

TCaptionHit TCaptionRegion::HitTest(TPoint p) const {
  const TForm& form = Form();
  const TPoint origin = form.ClientOrigin();
  const TSysMenuPicture& picture = *FSysMenuPicture;
  const TRect pictureRect = Bounds(origin.X + picture.Left(), origin.Y + picture.Top(),
                                   picture.PictureWidth(), picture.PictureHeight());
  if (picture.Visible() && pictureRect.Contains(p)) return TCaptionHit::chSysMenu;
  if (RegionHandle() && RegionHandle()->Contains(p.X - form.Left(), p.Y - form.Top()))
    return TCaptionHit::chCaption;
  return TCaptionHit::chOutside;
}

void TCaptionRegion::PaintCaption(TCanvas& dc) const {
  const TCaptionState state = Form().Active() ? TCaptionState::Active : TCaptionState::Inactive;
  const TColor fill = state == TCaptionState::Active ? FActiveColor : FInactiveColor;
  dc.SetBkMode(TBkMode::Transparent);
  if (RegionHandle() && fill != clNone) {
    TRegion area = RegionHandle()->Clone();
    const TPoint offset = WindowOffset();
    area.Offset(offset.X, offset.Y);
    dc.FillRgn(area, fill);
  }
  if (FSysMenuPicture->Visible()) FSysMenuPicture->PaintPicture(dc);
  FLabels->PaintLabels(dc, state);
}

void TCaptionRegion::InvalidateCaption() const {
  TForm& form = Form();
  if (!RegionHandle() || StateColor() == clNone || !form.HandleAllocated()) return;
  TRegion area = RegionHandle()->Clone();
  const TPoint offset = WindowOffset();
  area.Offset(offset.X, offset.Y);
  InvalidateRgn(form.Handle(), &area, true);
}

void TCaptionRegion::PopupSysMenu(int x, int y) const {
  TPopupMenu* menu = FPopupMenu;
  if (!menu) return;
  if (x == -1) {
    // Below the picture's area, whether the picture shows or not.
    const TPoint origin = Form().ClientOrigin();
    x = origin.X + FSysMenuPicture->Left();
    y = origin.Y + FSysMenuPicture->Top() + FSysMenuPicture->PictureHeight();
  }
  // The menu's loop runs any handler, even one that frees this component: nothing of it is touched
  // once the menu has opened.
  menu->Popup(x, y);
}

void TCaptionRegion::ExecuteDefaultItem() const {
  if (!FPopupMenu) return;
  TMenuItem& items = FPopupMenu->Items();
  for (int i = 0; i < items.Count(); ++i)
    if (TMenuItem* item = items.Items(i); item->Default()) {
      item->Click();
      return;
    }
}
