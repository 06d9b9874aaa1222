#pragma once
// Running the program's messages while the test waits: for a condition, or for another program (a tool
// that presses keys or looks for windows) run with an argument vector.

#include <functional>
#include <string>
#include <vector>

// Runs the program's messages until done says so; false when it has not within ten seconds.
bool RunMessagesUntil(const std::function<bool()>& done);

// Runs a program while the messages run, and waits for it; true when it exits with 0.
bool RunProgram(std::vector<std::string> args);
