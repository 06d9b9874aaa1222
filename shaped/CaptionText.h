#pragma once
// TCaptionText: a line of text at any angle, drawn transparently over whatever lies beneath it, in one
// colour while its form is active and another while it is not, like the title of a caption. It has no
// window, so it can lie over a self-drawn caption area, and by default it keeps its size equal to the
// bounding box of the rotated text. Its owner must be a form.

#include "platform/ui/GraphicControl.h"

class TFRCoordinator;
class TForm;

class TCaptionText : public TGraphicControl {
public:
  explicit TCaptionText(TComponent* owner);
  ~TCaptionText() override;

  // Text colour while the owner form is active, and while it is not.
  TColor ActiveColor() const { return FActiveColor; }
  void SetActiveColor(TColor value);
  TColor InactiveColor() const { return FInactiveColor; }
  void SetInactiveColor(TColor value);
  // Tenths of a degree, counter-clockwise; always kept in 0..3599.
  int Angle() const { return FAngle; }
  void SetAngle(int value);
  // Keep the size equal to the rotated text's bounding box.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  TFRCoordinator* Coordinator() const { return FCoordinator; }
  TForm& OwnerForm() const;

  // The width and height of the bounding box of the rotated caption.
  TSize GetRotatedExtent() const;
  // Sets the width, then the height, to the rotated extent; left and top stay.
  void AutoSizeToText();
  // Where the unrotated text's top-left corner goes so that the rotated text's bounding box starts at
  // (0, 0), for a text of unrotated extent (cx, cy) at an angle in 0..3599.
  static TPoint TextOrigin(int angle, TSize extent);

  // For the coordinator: it is going away before this control.
  void CoordinatorGone() { FCoordinator = nullptr; }

protected:
  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;

private:
  TColor FActiveColor = clCaptionText;
  TColor FInactiveColor = clInactiveCaptionText;
  int FAngle = 0;
  bool FAutoSize = true;
  TFRCoordinator* FCoordinator = nullptr;
};
