#include "shaped/CaptionText.h"

#include "platform/rtl/Arith.h"
#include "platform/ui/Form.h"
#include "shaped/FRCoordinator.h"
#include "shaped/RotatedFont.h"

#include <cmath>
#include <numbers>

namespace {

// The owner test comes before the control is made, so a refused text leaves nothing behind. Its
// words differ a little from the other components' refusal.
TComponent* FormOwner(TComponent* owner) {
  if (!dynamic_cast<TForm*>(owner))
    throw EOwnerMustBeForm(
        EOwnerMustBeForm::TText{"The owner of TCaptionText component must be TForm descendant"});
  return owner;
}

int N(double value) {
  return static_cast<int>(RoundHalfEven(value));
}

} // namespace

// ---- construction ----

TCaptionText::TCaptionText(TComponent* owner) : TGraphicControl(FormOwner(owner)) {
  FCoordinator = FindCoordinator(&OwnerForm());
  FCoordinator->AddCaptionText(this);
}

TCaptionText::~TCaptionText() {
  if (FCoordinator) FCoordinator->RemoveCaptionText(this);
}

TForm& TCaptionText::OwnerForm() const {
  return *static_cast<TForm*>(Owner());
}

// ---- properties ----

void TCaptionText::SetActiveColor(TColor value) {
  if (value == FActiveColor) return;
  FActiveColor = value;
  Invalidate();
}

void TCaptionText::SetInactiveColor(TColor value) {
  if (value == FInactiveColor) return;
  FInactiveColor = value;
  Invalidate();
}

void TCaptionText::SetAngle(int value) {
  // The same value does nothing; the test comes before the angle is brought into range.
  if (value == FAngle) return;
  value %= 3600;
  if (value < 0) value += 3600;
  FAngle = value;
  if (FAutoSize) AutoSizeToText();
  Invalidate();
}

void TCaptionText::SetAutoSize(bool value) {
  if (value == FAutoSize) return;
  FAutoSize = value;
  if (FAutoSize) AutoSizeToText();
}

void TCaptionText::TextChanged() {
  TGraphicControl::TextChanged();
  if (FAutoSize) AutoSizeToText();
  Invalidate();
}

void TCaptionText::FontChanged() {
  TGraphicControl::FontChanged();
  if (FAutoSize) AutoSizeToText();
}

// ---- geometry ----

TSize TCaptionText::GetRotatedExtent() const {
  // Measured with the unrotated font, then turned.
  const TSize extent = GetTextExtent(Font().LogFont(), Caption());
  if (FAngle == 0) return extent;
  const double t = FAngle * std::numbers::pi / 1800;
  const double cx = extent.Width;
  const double cy = extent.Height;
  return {N(std::abs(std::cos(t) * cx) + std::abs(std::sin(t) * cy)),
          N(std::abs(std::sin(t) * cx) + std::abs(std::cos(t) * cy))};
}

void TCaptionText::AutoSizeToText() {
  const TSize extent = GetRotatedExtent();
  SetWidth(extent.Width);
  SetHeight(extent.Height);
}

TPoint TCaptionText::TextOrigin(int angle, TSize extent) {
  const long double t = angle * std::numbers::pi_v<long double> / 1800;
  const long double s = std::sin(t);
  const long double c = std::cos(t);
  const long double cx = extent.Width;
  const long double cy = extent.Height;
  auto n = [](long double v) { return N(static_cast<double>(v)); };
  if (angle == 0) return {0, 0};
  if (angle < 900) return {0, n(cx * s)};
  if (angle == 900) return {0, extent.Width};
  if (angle < 1800) return {n(std::abs(cx * c)), n(std::abs(cy * c) + cx * s)};
  if (angle == 1800) return {extent.Width, extent.Height};
  if (angle < 2700) return {n(std::abs(cx * c) + std::abs(cy * s)), n(std::abs(cy * c))};
  if (angle == 2700) return {extent.Height, 0};
  return {n(std::abs(cy * s)), 0};
}

// ---- drawing ----

void TCaptionText::Paint() {
  TCanvas& canvas = Canvas();
  // The rotated font lives for this one paint: the control's caller restores the canvas's own font.
  canvas.SetBkMode(TBkMode::Transparent);
  canvas.SetFont(RotatedLogFont(Font(), FAngle));
  const TPoint origin = TextOrigin(FAngle, canvas.TextExtent(Caption()));
  canvas.SetTextColor(OwnerForm().Active() ? FActiveColor : FInactiveColor);
  canvas.TextOut(origin.X, origin.Y, Caption());
}
