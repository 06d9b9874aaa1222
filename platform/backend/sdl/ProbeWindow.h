#pragma once
// The smallest real program of the platform layer: one window that opens, shows and closes.

#include <cstdint>

// Opens a window, keeps it for the given time while handling its events (closing it ends the wait
// early), and closes it. Returns false when no display can be opened.
bool RunProbeWindow(const char* title, uint32_t milliseconds);
