/*
 * Gives a named region the outline of a text drawn in a font. Each setting that changes calls
 * Changed. A font change reaches FontChanged through the font's OnChange hook, which stays set
 * from construction until destruction. CreateRegion builds the outline from the text, a font
 * description derived from the settings, and a background mode.
 */
#include "shaped/TextExtRgn.h"

#include "platform/gdi/TextOutline.h"

namespace {

// A font description holds at most 31 characters of a face name.
constexpr size_t MaxFaceName = 31;

} // namespace

TTextExtRgn::TTextExtRgn(TComponent* owner) : TExternalRegion(owner, "TTextExtRgn") {
  // Changes made to the font in place, not only through SetFont, reach FontChanged.
  FFont.OnChange = [this] { FontChanged(); };
}

TTextExtRgn::~TTextExtRgn() {
  // Clears the hook so that the font does not call back into this object during its destruction.
  FFont.OnChange = nullptr;
}

void TTextExtRgn::SetAngle(int value) {
  if (value == FAngle) return;
  FAngle = value;
  Changed();
}

void TTextExtRgn::SetFont(const TFont& font) {
  // SetFont calls Changed even when the assigned font equals the current one.
  FFont.Assign(font);
  Changed();
}

void TTextExtRgn::SetText(const std::string& value) {
  if (value == FText) return;
  FText = value;
  Changed();
}

void TTextExtRgn::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  Changed();
}

void TTextExtRgn::SetWeight(int value) {
  if (value == FWeight) return;
  FWeight = value;
  Changed();
}

TLogFont TTextExtRgn::OutlineFont() const {
  TLogFont font;
  font.Height = FFont.Height();
  font.Escapement = FAngle;
  // A negative Weight derives it from Bold: 700 when bold, 400 otherwise. Any other Weight is used
  // as given.
  font.Weight = FWeight >= 0 ? FWeight : (FFont.Bold() ? FW_BOLD : FW_NORMAL);
  font.Italic = FFont.Style() & fsItalic;
  font.Underline = FFont.Style() & fsUnderline;
  font.StrikeOut = FFont.Style() & fsStrikeOut;
  font.CharSet = FFont.Charset();
  font.Pitch = FFont.Pitch();
  // Names longer than 31 characters are cut to fit the font description's field.
  font.FaceName = FFont.Name().substr(0, MaxFaceName);
  return font;
}

std::optional<TRegion> TTextExtRgn::CreateRegion() {
  // With no text there is no outline, so the region is none.
  if (FText.empty()) return std::nullopt;
  return TextOutlineRegion(FText, OutlineFont(), FTransparent ? TBkMode::Transparent : TBkMode::Opaque);
}
