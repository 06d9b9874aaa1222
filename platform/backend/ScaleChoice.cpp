/*
 * Picks the scale by trying the program's own variable, then GDK_SCALE, then Xft.dpi, and stops at
 * the first that gives a usable value. Both variables must be bare digit strings.
 */
#include "platform/backend/ScaleChoice.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// A whole number written alone (no sign, spaces or trailing text), or nothing.
std::optional<long> WholeNumber(const char* text) {
  // strtol would skip leading spaces and accept a sign, so the first character must already be a
  // digit.
  if (!text || *text < '0' || *text > '9') return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  // Overflow sets errno, and any trailing text leaves end short of the terminator.
  if (errno != 0 || *end != '\0') return std::nullopt;
  return value;
}

std::optional<int> ScaleFromDpi(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  char* end = nullptr;
  const double dpi = std::strtod(text->c_str(), &end);
  if (*end != '\0' || !std::isfinite(dpi) || dpi <= 0) return std::nullopt;
  // 192 dpi gives 2; 144 gives 1.5, which lround takes to 2; 500 gives about 5.2, which is clamped
  // to 3.
  return static_cast<int>(std::clamp(std::lround(dpi / 96), 1L, static_cast<long>(MaxScale)));
}

} // namespace

TScaleChoice ChooseScale(const std::string& ownVariable, const char* ownScale, const char* gdkScale,
                         const std::function<std::optional<std::string>()>& xftDpi) {
  TScaleChoice choice;
  if (ownScale && *ownScale) {
    const std::optional<long> scale = WholeNumber(ownScale);
    if (scale && *scale >= 1 && *scale <= MaxScale) {
      choice.Scale = static_cast<int>(*scale);
      return choice;
    }
    choice.Warning = ownVariable + "=\"" + ownScale + "\" is not 1, 2 or 3; it is ignored";
  }
  // A GDK_SCALE above the maximum is capped rather than rejected, so 4 becomes 3; 0 or text that
  // is not a number falls through.
  if (const std::optional<long> scale = WholeNumber(gdkScale); scale && *scale >= 1) {
    choice.Scale = static_cast<int>(std::min<long>(*scale, MaxScale));
    return choice;
  }
  // With no way to read Xft.dpi, the default 1 stays; an unreadable or non-positive dpi also gives
  // 1.
  if (xftDpi) choice.Scale = ScaleFromDpi(xftDpi()).value_or(1);
  return choice;
}
