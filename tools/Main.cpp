// kytool: checks and reports for the people who make puzzles and skins, and for our own tests.
// "kytool COMMAND ARGUMENTS..."; every command is registered by its own file.

#include "tools/Command.h"

#include <exception>
#include <iostream>

namespace {

void PrintUsage(std::ostream& out) {
  out << "Usage: kytool COMMAND ARGUMENTS...\n\nCommands:\n";
  for (const TCommand& command : Commands())
    out << "  " << command.Name << " " << command.Usage << "\n      " << command.Summary << "\n";
}

} // namespace

int main(int argc, char** argv) {
  const TArguments arguments(argv + 1, argv + argc);
  if (arguments.empty()) {
    PrintUsage(std::cerr);
    return 1;
  }
  if (arguments[0] == "help" || arguments[0] == "--help") {
    PrintUsage(std::cout);
    return 0;
  }
  const TCommand* command = FindCommand(arguments[0]);
  if (!command) {
    std::cerr << "Unknown command " << arguments[0] << "\n";
    PrintUsage(std::cerr);
    return 1;
  }
  try {
    const int status = command->Run(TArguments(arguments.begin() + 1, arguments.end()), std::cout);
    std::cout.flush();
    return std::cout ? status : 1;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << e.what() << "\n";
    return 1;
  }
}
