#pragma once
// How the program ends when the desktop ends it.
//
// The game keeps nothing that needs saving, so a request to end (SIGINT, SIGTERM, SIGHUP) ends the
// process at once with status 0, whatever it is doing: the scramble, a turn, the celebration, a modal
// box. A lost connection to the X server (the server killed, the connection broken) ends it at once
// with status 1 and one line on standard error, begun with the program's name; left to itself, Xlib would
// print several lines and run exit handlers that talk to the server that is gone.

#include <string>

// Installs both; called once the display is open.
void InstallProcessEndHandlers(const std::string& programName);
