/*
 * Builds the turned font description, with the face name cut to the field's 31 characters.
 */
#include "shaped/RotatedFont.h"

TLogFont RotatedLogFont(const TFont& font, int angle) {
  TLogFont result = font.LogFont(angle, font.Bold() ? FW_BOLD : FW_NORMAL);
  if (result.FaceName.size() > MaxFaceNameLength) result.FaceName.resize(MaxFaceNameLength);
  return result;
}
