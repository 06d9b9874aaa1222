/*
 * Holds a named region string, writes another named region's rename into it, and builds its shape
 * through the form's coordinator.
 */
#include "shaped/MacrosExtRgn.h"

#include "shaped/RegionLanguage.h"

TMacrosExtRgn::TMacrosExtRgn(TComponent* owner) : TExternalRegion(owner, "TMacrosExtRgn") {}

void TMacrosExtRgn::SetRegion(const std::string& region) {
  if (region == FRegion) return;
  FRegion = region;
  Changed();
}

void TMacrosExtRgn::RegionNotify(TExternalRegion* region, TRegionChange change) {
  if (change == TRegionChange::ncContent) {
    if (RegionMentions(FRegion, region->Name())) SetRegion(FRegion);
  } else if (!region->OldName().empty()) {
    SetRegion(ReplaceNameInRegion(FRegion, region->OldName(), region->Name()));
  }
}

std::optional<TRegion> TMacrosExtRgn::CreateRegion() {
  // Once the coordinator is gone, as after the unit's end, no region is built.
  return Coordinator() ? Coordinator()->BuildRegion(FRegion, Name()) : std::nullopt;
}
