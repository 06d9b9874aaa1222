/*
 * Keeps the installed tick source in a function-local static that GetTickCount checks on every
 * call; while it is empty, the steady clock's milliseconds, cut to 32 bits, are returned.
 */
#include "platform/rtl/Ticks.h"

#include <chrono>

namespace {

TTickSource& InstalledSource() {
  static TTickSource source;
  return source;
}

uint32_t MonotonicTicks() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace

uint32_t GetTickCount() {
  const TTickSource& source = InstalledSource();
  return source ? source() : MonotonicTicks();
}

void SetTickSource(TTickSource source) {
  InstalledSource() = std::move(source);
}
