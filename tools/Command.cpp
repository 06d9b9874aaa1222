/*
 * Keeps the table of subcommands that registrars fill during start-up, and the helpers that
 * commands share to parse arguments and word their output. Registration order is whatever start-up
 * order gives. Commands sorts a copy by name for the usage listing, while FindCommand searches the
 * unsorted table itself.
 */
#include "tools/Command.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// A function-local table, so registrars in other files may run in any order during start-up.
std::vector<TCommand>& Table() {
  static std::vector<TCommand> table;
  return table;
}

} // namespace

TCommandRegistrar::TCommandRegistrar(const TCommand& command) {
  Table().push_back(command);
}

std::vector<TCommand> Commands() {
  // A copy, so sorting never reorders the table that FindCommand walks.
  std::vector<TCommand> commands = Table();
  std::sort(commands.begin(), commands.end(),
            [](const TCommand& a, const TCommand& b) { return std::strcmp(a.Name, b.Name) < 0; });
  return commands;
}

const TCommand* FindCommand(const std::string& name) {
  for (const TCommand& command : Table()) {
    // An exact match; if two commands share a name, the one registered first is found.
    if (name == command.Name) return &command;
  }
  return nullptr;
}

EUsage::EUsage(const TCommand& command)
    : Exception(std::string("Usage: kytool ") + command.Name + " " + command.Usage) {}

int ParseNumberArgument(const TCommand& command, const std::string& text, int min, int max) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no leading space or plus sign, so " 5" and "+5" fail; "12x" stops at the x,
  // which leaves rest short of end.
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || rest != end || value < min || value > max)
    throw EUsage(command);
  return value;
}

std::string WithTrailingSlash(std::string folder) {
  // An empty folder becomes "/".
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string Counted(std::size_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}
