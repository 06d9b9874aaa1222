#pragma once
// The real desktop: SDL2 windows with software framebuffers, X11 SHAPE regions, SDL input and time.

#include "platform/backend/ApplicationIdentity.h"
#include "platform/backend/Backend.h"

#include <memory>

// Opens the X display; raises an Exception naming the display when none can be opened. The windows
// carry the program's id and name as their class, and the program's name begins what the backend writes.
std::unique_ptr<TBackend> CreateSdlBackend(const TApplicationIdentity& program);
