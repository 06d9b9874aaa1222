#pragma once
// Building a region string into one region: nested blocks of shapes combined by union, intersection,
// exclusive or and difference, with named shapes of the form placed by "T" lines.
//
// The builder belongs to a form's coordinator, which answers the window measures and finds the form's
// named shapes; a named shape may itself be built from a string (a macro region), so builds nest, and
// BuildingNames, shared by the nested builds, is what stops a string that leads back to itself.

#include "platform/gdi/Geometry.h"
#include "platform/gdi/Region.h"
#include "shaped/RegionLanguage.h"

#include <optional>
#include <string>
#include <vector>

// A named shape that "T" lines place.
class TExternalShape {
public:
  virtual ~TExternalShape() = default;
  // A new region that the caller owns, or none.
  virtual std::optional<TRegion> GetRegionCopy() = 0;
  // A fixed width and height to align by instead of the shape's bounding box; -1 for none.
  virtual TSize GetAlignSize() { return {-1, -1}; }
};

// What a build reads from the form.
class TRegionEnvironment : public TWindowMeasureSource {
public:
  // The first named shape of the form whose name equals upperName, ignoring case; null for none.
  virtual TExternalShape* FindExternalRegion(const std::string& upperName) = 0;
  // Tells the player that a "T" line names no shape of the form. Reading goes on afterwards.
  virtual void ShowNotFound(const std::string& message) = 0;
};

class TRegionBuilder {
public:
  explicit TRegionBuilder(TRegionEnvironment& environment) : FEnvironment(environment) {}

  // The region of Text, read for the component called Name, or none. Raises ECannotTranslate and
  // EExtRgnCrossLink; every other failure (overflow, division by zero, an empty line) ends in none.
  std::optional<TRegion> BuildRegion(const std::string& text, const std::string& name);

  // The names of the components whose strings are being built, outermost first; empty between builds.
  const std::vector<std::string>& BuildingNames() const { return FBuildingNames; }

private:
  struct TBuild;
  void ParseLine(TBuild& build, const std::string& line);
  std::optional<TRegion> PlaceExternal(TBuild& build, const std::string& param);
  void EndBuild(bool failed);

  TRegionEnvironment& FEnvironment;
  std::vector<std::string> FBuildingNames;
  // Set when a nested build failed without a message: every build around it then ends with no region
  // too, but still reads its remaining lines. Cleared when the outermost build ends.
  bool FSpoiled = false;
};
