#pragma once
// TMacrosExtRgn: a region string of its own under a name, which other strings of the form place with
// "T" lines. It is built with the form's coordinator, under its own name and line numbers.

#include "shaped/ExternalRegion.h"

class TMacrosExtRgn : public TExternalRegion {
public:
  explicit TMacrosExtRgn(TComponent* owner);

  const std::string& Region() const { return FRegion; }
  // A different string (compared exactly) drops the kept shape and announces the change.
  void SetRegion(const std::string& region);

  // A named region of the form changed its shape or its name. A shape change of a region this string
  // names leaves the kept shape as it is: it is remade on this region's own Changed (its string, a
  // window resize).
  void RegionNotify(TExternalRegion* region, TRegionChange change);

protected:
  std::optional<TRegion> CreateRegion() override;

private:
  std::string FRegion;
};
