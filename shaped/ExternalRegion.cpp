/*
 * Ties a form's named shape to that form's coordinator, registering on construction and leaving on
 * destruction. With OwnRegion set, it keeps the shape it makes for reuse.
 */
#include "shaped/ExternalRegion.h"

#include "platform/ui/Form.h"

TExternalRegion::TExternalRegion(TComponent* owner, const std::string& className)
    : TComponent(&OwnerForm(owner, className)), FCoordinator(FindCoordinator(&OwnerForm(owner, className))) {
  FCoordinator->AddExternalRegion(this);
}

TExternalRegion::~TExternalRegion() {
  FCachedRegion.reset();
  if (FCoordinator) FCoordinator->RemoveExternalRegion(this);
}

TExternalRegion* TExternalRegion::Next() const {
  return FCoordinator ? FCoordinator->NextExternalRegion(this) : nullptr;
}

void TExternalRegion::SetName(const std::string& name) {
  // OldName is filled only while the rename is announced, so listeners can match strings that
  // still use the old name.
  FOldName = Name();
  TComponent::SetName(name);
  try {
    if (FCoordinator) FCoordinator->ExternalRegionChanged(this, TRegionChange::ncRename);
  } catch (...) {
    // A string that no longer reads after the rename reports it; the old name is past either way.
    FOldName.clear();
    throw;
  }
  FOldName.clear();
}

void TExternalRegion::Changed() {
  FCachedRegion.reset();
  if (FCoordinator) FCoordinator->ExternalRegionChanged(this, TRegionChange::ncContent);
}

std::optional<TRegion> TExternalRegion::GetRegionCopy() {
  if (FCachedRegion) return FCachedRegion->Clone();
  // Without OwnRegion, each call makes a fresh shape and caches nothing. With it, the first result
  // is kept and every call hands out a clone.
  if (!FOwnRegion) return CreateRegion();
  FCachedRegion = CreateRegion();
  return FCachedRegion ? std::optional<TRegion>(FCachedRegion->Clone()) : std::nullopt;
}
