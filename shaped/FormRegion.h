#pragma once
// TFormRegion: the outline of the whole window. Its region string is built into a region that becomes
// the form window's region; at most one TFormRegion lives on a form.

#include "shaped/RegionComp.h"

// A second TFormRegion on a form.
class EDuplicateComponent : public Exception {
public:
  EDuplicateComponent() : Exception("Only one TFormRegion component on a form is allowed") {}
  explicit EDuplicateComponent(const std::string& message) : Exception(message) {}
};

class TFormRegion : public TRegionComp {
public:
  explicit TFormRegion(TComponent* owner);
  ~TFormRegion() override;

  // When true, a press anywhere in the client area drags the window (read by the window hook).
  bool ClientDrag() const { return FClientDrag; }
  void SetClientDrag(bool value) { FClientDrag = value; }
  // When no region could be applied, the form is repainted.
  bool DrawOnDesigning() const { return FDrawOnDesigning; }
  void SetDrawOnDesigning(bool value) { FDrawOnDesigning = value; }

protected:
  // Gives the window a copy of the built region; with none, the window keeps the region it had.
  void RegionChanged() override;

private:
  bool FClientDrag = false;
  bool FDrawOnDesigning = true;
};
