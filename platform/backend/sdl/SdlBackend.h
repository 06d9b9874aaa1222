#pragma once
// The real desktop: SDL2 windows with software framebuffers, X11 SHAPE regions, SDL input and time.

#include "platform/backend/Backend.h"

#include <memory>

// Opens the X display; raises an Exception naming the display when none can be opened.
std::unique_ptr<TBackend> CreateSdlBackend();
