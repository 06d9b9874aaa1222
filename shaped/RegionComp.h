#pragma once
// TRegionComp: a component of a form with a region string that is built into its own region whenever
// the string is set, when the window's size changes, when a named region it places changes shape, and
// when any named region of its form is renamed. TFormRegion and the caption region derive from it.

#include "platform/gdi/Region.h"
#include "platform/ui/Component.h"
#include "shaped/FRCoordinator.h"

#include <functional>
#include <optional>
#include <string>

// Fired with the component and a copy of its region string before a rebuild for a new window size;
// the handler may rewrite the string, which then becomes the component's Region.
using TSizeChangedEvent = std::function<void(TObject* sender, std::string& region)>;

class TRegionComp : public TComponent {
public:
  ~TRegionComp() override;

  const std::string& Region() const { return FRegion; }
  // Stores the string and, outside loading, builds it at once (also when it did not change) and
  // calls RegionChanged. A translation error leaves the new string stored, no region built, and passes
  // to the caller.
  void SetRegion(const std::string& region);
  // The region built from Region, or none. The component owns it.
  const std::optional<TRegion>& RegionHandle() const { return FRegionHandle; }
  TFRCoordinator* Coordinator() const { return FCoordinator; }

  TSizeChangedEvent OnSizeChanged;

  // The window's size changed: OnSizeChanged may rewrite the string, then it is built.
  virtual void SizeChanged();
  // A named region of the form changed its shape or its name.
  void RegionNotify(TExternalRegion* region, TRegionChange change);

  // For the coordinator: it is going away before this component.
  void CoordinatorGone() { FCoordinator = nullptr; }

protected:
  // className names the component in EOwnerMustBeForm.
  TRegionComp(TComponent* owner, const std::string& className);
  void Loaded() override;
  // The component's region was rebuilt (RegionHandle may be none).
  virtual void RegionChanged() = 0;

private:
  std::string FRegion;
  std::optional<TRegion> FRegionHandle;
  TFRCoordinator* FCoordinator = nullptr;
};
