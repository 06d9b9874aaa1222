#include "shaped/FormRegion.h"

#include "platform/ui/Form.h"

namespace {

// The duplicate test comes before every other step, so a refused component never reaches the
// coordinator.
TComponent* OwnerWithoutFormRegion(TComponent* owner) {
  if (owner)
    for (int i = 0; i < owner->ComponentCount(); ++i)
      if (dynamic_cast<TFormRegion*>(owner->Components(i))) throw EDuplicateComponent();
  return owner;
}

} // namespace

TFormRegion::TFormRegion(TComponent* owner) : TRegionComp(OwnerWithoutFormRegion(owner), "TFormRegion") {
  Coordinator()->AttachFormRegion(this);
}

TFormRegion::~TFormRegion() {
  // The window keeps its region.
  if (Coordinator()) Coordinator()->DetachFormRegion();
}

void TFormRegion::RegionChanged() {
  auto* form = static_cast<TForm*>(Owner());
  if (RegionHandle()) {
    // The window owns its copy from now on; the component keeps its own region.
    SetWindowRgn(form->Handle(), RegionHandle()->Clone(), form->Visible());
  } else if (FDrawOnDesigning) {
    form->Invalidate();
  }
}
