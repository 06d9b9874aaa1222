/*
 * Turns built-in picture data into bitmaps: a named bitmap resource is decoded from its file
 * bytes, and the program's icon is copied from its BGRA pixels into a 32-bit bitmap.
 */
#include "resources/ResourcePictures.h"

#include "platform/gdi/BmpFile.h"
#include "platform/gdi/SystemMetrics.h"
#include "resources/Resources.h"

#include <algorithm>

TBitmap ResourceBitmap(const std::string& name) {
  const TResourceData* resource = FindResource(name);
  return resource ? DecodeBmp(resource->Data, resource->Size) : TBitmap();
}

TBitmap ProgramIcon(int width, int height) {
  const TRgbaPicture* icon = nullptr;
  // The small icon is tried only for an exact small-size request; any other size, or a missing
  // small icon, falls back to the large one.
  if (width == SmallIconSize && height == SmallIconSize) icon = FindIcon("MAINICON16");
  if (!icon) icon = FindIcon("MAINICON");
  if (!icon || icon->Width <= 0 || icon->Height <= 0 || !icon->Bgra) return {};
  // Its fourth byte is the opacity, as a 32-bit icon picture carries it.
  TBitmap picture(icon->Width, icon->Height, TPixelFormat::pf32bit);
  // Rows are copied whole. A 32-pixel-wide icon gives 128 bytes a row, so row 3 is read from byte
  // offset 384.
  const std::size_t rowBytes = static_cast<std::size_t>(icon->Width) * 4;
  for (int row = 0; row < icon->Height; ++row)
    std::copy_n(icon->Bgra + rowBytes * static_cast<std::size_t>(row), rowBytes, picture.ScanLine(row));
  return picture;
}
