#pragma once
// TExternalRegion: a named shape of a form that region strings place with their "T" lines. Its shape
// is made on first use and, with OwnRegion, kept until Changed; every change of its shape or name is
// announced through the form's coordinator to the strings that may name it.

#include "platform/gdi/Region.h"
#include "platform/ui/Component.h"
#include "shaped/FRCoordinator.h"
#include "shaped/RegionBuild.h"

#include <optional>
#include <string>

class TExternalRegion : public TComponent, public TExternalShape {
public:
  ~TExternalRegion() override;

  // Keep the made shape until the next Changed. Setting it has no other effect.
  bool OwnRegion() const { return FOwnRegion; }
  void SetOwnRegion(bool value) { FOwnRegion = value; }
  TFRCoordinator* Coordinator() const { return FCoordinator; }
  // The next named region of the form, in the order they were made.
  TExternalRegion* Next() const;
  const std::optional<TRegion>& CachedRegion() const { return FCachedRegion; }
  // The previous name, while a rename is being announced; empty otherwise.
  const std::string& OldName() const { return FOldName; }

  // Renames and announces the rename, so that the strings naming the old name follow.
  void SetName(const std::string& name) override;
  // Drops the kept shape and announces that the shape changed.
  virtual void Changed();
  // A new region that the caller owns, or none.
  std::optional<TRegion> GetRegionCopy() override;
  // No fixed box: strings align the shape by its bounding box.
  TSize GetAlignSize() override { return {-1, -1}; }

  // For the coordinator: it is going away before this component.
  void CoordinatorGone() { FCoordinator = nullptr; }

protected:
  // className names the component in EOwnerMustBeForm.
  TExternalRegion(TComponent* owner, const std::string& className);
  // A new shape, or none.
  virtual std::optional<TRegion> CreateRegion() = 0;

private:
  bool FOwnRegion = true;
  TFRCoordinator* FCoordinator = nullptr;
  std::optional<TRegion> FCachedRegion;
  std::string FOldName;
};
