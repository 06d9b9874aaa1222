#pragma once
// The millisecond tick counter: unsigned 32 bits, wrapping about every 49.7 days. It reads a monotonic
// clock until a backend installs its own source (the headless backend's virtual clock).

#include <cstdint>
#include <functional>

using TTickSource = std::function<uint32_t()>;

uint32_t GetTickCount();
// Installs the clock that GetTickCount reads; an empty function brings back the monotonic clock.
void SetTickSource(TTickSource source);

// True when tick value now has reached deadline, judged by the signed difference of the two values,
// so a wrap of the counter between them changes nothing.
inline bool TickReached(uint32_t now, uint32_t deadline) {
  return static_cast<int32_t>(now - deadline) >= 0;
}
