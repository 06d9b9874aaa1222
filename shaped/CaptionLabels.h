#pragma once
// The text labels of a caption area: TCaptionLabel, one text at its own place, angle, font and
// colours, and TCaptionLabels, the caption region's collection of them. Any change of a label or of
// the collection repaints the caption region's form.

#include "platform/gdi/Canvas.h"
#include "platform/gdi/Font.h"

#include <memory>
#include <string>
#include <vector>

class TCaptionRegion;
class TCaptionLabels;

// Which of its two colours a caption part is drawn in: the form's activation.
enum class TCaptionState { Inactive = 0, Active = 1 };

class TCaptionLabel {
public:
  explicit TCaptionLabel(TCaptionLabels& collection);
  TCaptionLabel(const TCaptionLabel&) = delete;
  TCaptionLabel& operator=(const TCaptionLabel&) = delete;

  // Takes over the colours, text, font, place, angle and visibility of source.
  void Assign(const TCaptionLabel& source);
  // The text, or the item's class name while there is none.
  std::string DisplayName() const;
  TCaptionLabels& Collection() const { return FCollection; }

  TColor ActiveColor() const { return FActiveColor; }
  void SetActiveColor(TColor value);
  TColor InactiveColor() const { return FInactiveColor; }
  void SetInactiveColor(TColor value);
  // Tenths of a degree, counter-clockwise, about the text's top-left reference point; any value.
  int Angle() const { return FAngle; }
  void SetAngle(int value);
  // Client position of the text's reference point.
  int Left() const { return FLeft; }
  void SetLeft(int value);
  int Top() const { return FTop; }
  void SetTop(int value);
  const std::string& Text() const { return FText; }
  void SetText(const std::string& value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  // The label's own font; changing it repaints.
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& font) { FFont.Assign(font); }

  // Writes the text on the form's client device context in the colour of the state.
  void PaintLabel(TCanvas& dc, TCaptionState state) const;

private:
  void Changed();

  TCaptionLabels& FCollection;
  TColor FActiveColor = clCaptionText;
  TColor FInactiveColor = clInactiveCaptionText;
  int FAngle = 0;
  int FLeft = 0;
  int FTop = 0;
  std::string FText;
  bool FVisible = true;
  TFont FFont;
};

class TCaptionLabels {
public:
  explicit TCaptionLabels(TCaptionRegion& owner) : FOwner(owner) {}
  TCaptionLabels(const TCaptionLabels&) = delete;
  TCaptionLabels& operator=(const TCaptionLabels&) = delete;

  TCaptionRegion& Owner() const { return FOwner; }
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises the range error outside 0..Count-1.
  TCaptionLabel& Items(int index) const;
  TCaptionLabel& Add();
  void Delete(int index);
  void Clear();
  // Clears the collection and adds a copy of every label of source.
  void Assign(const TCaptionLabels& source);

  // Every visible label, in index order.
  void PaintLabels(TCanvas& dc, TCaptionState state) const;
  // A label or the collection changed: the caption region's form is painted again.
  void Changed();

private:
  TCaptionRegion& FOwner;
  std::vector<std::unique_ptr<TCaptionLabel>> FItems;
  int FUpdating = 0; // inside Assign: one notice at the end
};
