#pragma once
// A thin ring over the puzzle picture around the selected circle, so a player sees which circle the
// keys and buttons will turn without looking for the pointer. It lies above the picture and is
// repainted with it, but the pointer passes through it: moves and presses reach the picture below.

#include "platform/ui/GraphicControl.h"
#include "puzzle/kyFrame.h"

#include <optional>

class TSelectionRing : public TGraphicControl {
public:
  explicit TSelectionRing(TComponent* owner);

  // Shows the ring inside the ellipse box (the parent's client coordinates); an empty box hides it.
  void Surround(const TRect& box);
  // Arrows on the ring that show the way a hint turns the circle, or none.
  void SetArrow(std::optional<TTurnDirection> direction);
  std::optional<TTurnDirection> Arrow() const { return FArrow; }

  void WndProc(TMessage& message) override;

protected:
  void Paint() override;

private:
  std::optional<TTurnDirection> FArrow;
};
