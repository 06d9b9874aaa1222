#pragma once
// The message loop's primitives. The application object (Application.h) builds its Run,
// ProcessMessages and modal loops from these two calls.
//
// Work is taken in this order: posted messages, then input from the backend (translated at once into
// the messages it stands for), then one window's paint, then one due timer. Waiting sleeps in the
// backend until input arrives, a timer is due or the deadline passes; it never spins.

#include "platform/ui/Window.h"

#include <cstdint>
#include <functional>
#include <optional>

struct TBackendEvent;

// Does one piece of pending work; false when there was nothing to do. With input false, backend
// events are left waiting (a loop that reads the input itself, such as the window move loop).
bool ProcessNextMessage(bool input = true);
// Sleeps until input arrives, a timer is due or the tick counter reaches the deadline.
void WaitMessage(std::optional<uint32_t> deadline = std::nullopt);
// Takes the next backend event that has arrived, without waiting.
bool TakeInput(TBackendEvent& event);
// Turns one backend event into the messages it stands for.
void HandleBackendEvent(const TBackendEvent& event);
// Queues a pointer move to where the pointer really is, so hover follows it again after a time in
// which pointer input went elsewhere (a modal window).
void RecheckPointer();

bool QuitRequested();
int QuitExitCode();
void ClearQuit();

// Called after each pointer event has been delivered, with the pointer's screen position and the
// window under it (none when the pointer left the program's windows): the application tracks the
// control under the pointer from here.
void SetPointerObserver(std::function<void(HWND, TPoint)> observer);
// Called when a key or a mouse button goes down in one of the program's top-level windows, before any
// window hears of it: the key's virtual-key code, or the button's message (WM_LBUTTONDOWN, ...).
// A window that runs something long on its own (a demonstration) stops it from here, whichever of its
// controls the press or key reaches.
void SetInputObserver(std::function<void(HWND top, UINT msg, WPARAM key)> observer);
