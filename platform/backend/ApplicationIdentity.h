#pragma once
// Who the program is, as the desktop is told and as the platform names it in what it writes. The
// program's entry hands it down when it creates the backend, so the platform names no program itself.

#include <string>

struct TApplicationIdentity {
  std::string Id;            // the instance name of its windows (the first half of WM_CLASS)
  std::string Name;          // its class name (the second half), and how its lines on stderr begin
  std::string ScaleVariable; // the environment variable in which the player chooses the scale
};
