#pragma once
// kytool's subcommands. Each lives in its own file and registers itself with a static registrar, so a
// new subcommand is a new file and nothing else changes:
//
//   static const TCommandRegistrar Registrar{{"name", "ARGUMENTS", "what it does", RunName}};
//
// A command writes its result to out and returns the exit status; it reports a failure by throwing an
// Exception, whose text kytool prints on standard error before exiting with status 1.

#include "platform/rtl/Exceptions.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

using TArguments = std::vector<std::string>;
using TCommandFunction = int (*)(const TArguments& arguments, std::ostream& out);

struct TCommand {
  const char* Name;
  const char* Usage;   // the arguments, as the usage line shows them
  const char* Summary; // one line
  TCommandFunction Run;
};

class TCommandRegistrar {
public:
  explicit TCommandRegistrar(const TCommand& command);
};

// The registered commands, sorted by name.
std::vector<TCommand> Commands();
const TCommand* FindCommand(const std::string& name);

// A command line that does not fit the command's usage.
class EUsage : public Exception {
public:
  explicit EUsage(const TCommand& command);
};

// Helpers for parsing arguments. A number in min..max, or EUsage.
int ParseNumberArgument(const TCommand& command, const std::string& text, int min, int max);
// A folder as the game writes folders: with a trailing "/".
std::string WithTrailingSlash(std::string folder);

// A count in words: "1 skin", "4 skins", "0 places".
std::string Counted(std::size_t count, const std::string& noun);
