/*
 * Keeps a caption's text labels and turns every change into a repaint of the owning caption
 * region's form. Each label setter compares the new value before storing it, so an unchanged value
 * causes no repaint. A real change goes from the label to its collection, whose Changed asks the
 * owner to invalidate the form unless an Assign is running. Painting walks the labels in index
 * order and draws each visible one with a font rotated for that call only.
 */
#include "shaped/CaptionLabels.h"

#include "platform/rtl/Exceptions.h"
#include "shaped/CaptionRegion.h"
#include "shaped/RotatedFont.h"

// ---- a label ----

TCaptionLabel::TCaptionLabel(TCaptionLabels& collection) : FCollection(collection) {
  // Edits made through Font() reach the collection the same way a setter's change does.
  FFont.OnChange = [this] { Changed(); };
}

void TCaptionLabel::Assign(const TCaptionLabel& source) {
  if (&source == this) return;
  FInactiveColor = source.FInactiveColor;
  FActiveColor = source.FActiveColor;
  FText = source.FText;
  FFont.Assign(source.FFont);
  FLeft = source.FLeft;
  FTop = source.FTop;
  FAngle = source.FAngle;
  FVisible = source.FVisible;
  // One notice covers all the copied fields; inside the collection's Assign even this one is held
  // back.
  Changed();
}

std::string TCaptionLabel::DisplayName() const {
  return FText.empty() ? "TCaptionLabel" : FText;
}

void TCaptionLabel::Changed() {
  FCollection.Changed();
}

void TCaptionLabel::SetActiveColor(TColor value) {
  if (value == FActiveColor) return;
  FActiveColor = value;
  Changed();
}

void TCaptionLabel::SetInactiveColor(TColor value) {
  if (value == FInactiveColor) return;
  FInactiveColor = value;
  Changed();
}

void TCaptionLabel::SetAngle(int value) {
  if (value == FAngle) return;
  FAngle = value;
  Changed();
}

void TCaptionLabel::SetLeft(int value) {
  if (value == FLeft) return;
  FLeft = value;
  Changed();
}

void TCaptionLabel::SetTop(int value) {
  if (value == FTop) return;
  FTop = value;
  Changed();
}

void TCaptionLabel::SetText(const std::string& value) {
  if (value == FText) return;
  FText = value;
  Changed();
}

void TCaptionLabel::SetVisible(bool value) {
  if (value == FVisible) return;
  FVisible = value;
  Changed();
}

void TCaptionLabel::PaintLabel(TCanvas& dc, TCaptionState state) const {
  // The rotated font lives for this one drawing; the device context gets its own font back.
  TCanvasState saved(dc);
  dc.SetBkMode(TBkMode::Transparent);
  dc.SetFont(RotatedLogFont(FFont, FAngle));
  dc.SetTextColor(state == TCaptionState::Active ? FActiveColor : FInactiveColor);
  dc.TextOut(FLeft, FTop, FText);
}

// ---- the collection ----

TCaptionLabel& TCaptionLabels::Items(int index) const {
  if (index < 0 || index >= Count()) throw ERangeError();
  return *FItems[static_cast<std::size_t>(index)];
}

TCaptionLabel& TCaptionLabels::Add() {
  FItems.push_back(std::make_unique<TCaptionLabel>(*this));
  Changed();
  return *FItems.back();
}

void TCaptionLabels::Delete(int index) {
  // Items throws ERangeError before erase runs, so a bad index leaves the vector and the form
  // untouched.
  Items(index); // the range check
  FItems.erase(FItems.begin() + index);
  Changed();
}

void TCaptionLabels::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

void TCaptionLabels::Assign(const TCaptionLabels& source) {
  if (&source == this) return;
  ++FUpdating;
  // Raising FUpdating keeps each Add and label Assign silent. The catch lowers it again, so a
  // failure partway through does not mute every later change.
  try {
    FItems.clear();
    for (const auto& label : source.FItems)
      Add().Assign(*label);
  } catch (...) {
    --FUpdating;
    throw;
  }
  --FUpdating;
  Changed();
}

void TCaptionLabels::PaintLabels(TCanvas& dc, TCaptionState state) const {
  for (const auto& label : FItems)
    if (label->Visible()) label->PaintLabel(dc, state);
}

void TCaptionLabels::Changed() {
  if (FUpdating == 0) FOwner.InvalidateForm();
}
