/*
 * Keeps a component's region string and rebuilds its region through the form's coordinator. Loaded
 * builds the string that was read during loading. SizeChanged lets OnSizeChanged rewrite a copy
 * before the build. RegionNotify rebuilds when a placed named region changes shape, and rewrites
 * the string when one is renamed.
 */
#include "shaped/RegionComp.h"

#include "platform/ui/Form.h"
#include "shaped/ExternalRegion.h"
#include "shaped/RegionLanguage.h"

TRegionComp::TRegionComp(TComponent* owner, const std::string& className)
    : TComponent(&OwnerForm(owner, className)), FCoordinator(FindCoordinator(&OwnerForm(owner, className))) {}

TRegionComp::~TRegionComp() = default;

void TRegionComp::Loaded() {
  TComponent::Loaded();
  SetRegion(FRegion);
}

void TRegionComp::SetRegion(const std::string& region) {
  FRegion = region;
  // While the form is loaded only the string is kept; Loaded builds it once every region exists.
  if (Loading() || !FCoordinator) return;
  // The old region is dropped before the build, so a build that raises leaves none behind.
  FRegionHandle.reset();
  FRegionHandle = FCoordinator->BuildRegion(FRegion, Name());
  RegionChanged();
}

void TRegionComp::SizeChanged() {
  std::string region = FRegion;
  if (OnSizeChanged) OnSizeChanged(this, region);
  SetRegion(region);
}

void TRegionComp::RegionNotify(TExternalRegion* region, TRegionChange change) {
  if (change == TRegionChange::ncContent) {
    // The name is matched as a substring, letter case aside, so it also matches when it occurs
    // inside a longer word.
    if (RegionMentions(FRegion, region->Name())) SetRegion(FRegion);
  } else if (!region->OldName().empty()) {
    SetRegion(ReplaceNameInRegion(FRegion, region->OldName(), region->Name()));
  }
}
