#pragma once
// Opening a document or an address ("mailto:...", "https://...") with the desktop's default handler.
// The request goes to xdg-open as a single argument of an argument vector, never through a shell, so
// quotes, semicolons or "$(...)" in an address reach the handler as plain characters.

#include <cstddef>
#include <string>

// Longest text ShellOpen accepts for each of its three texts, in bytes.
constexpr std::size_t ShellOpenTextLimit = 79;

enum class TShellResult {
  Started,     // the handler was started; it runs on by itself
  TextTooLong, // a text is longer than ShellOpenTextLimit
  BadText,     // no document, one that would read as a handler option, or parameters (see ShellOpen)
  NoDirectory, // the working directory does not exist
  NoHandler,   // xdg-open is not installed or cannot be run
  Failed,      // the handler could not be started for another reason
};

// Hands the document to the default handler with the working directory given (empty: ours) and returns
// at once, without waiting for the handler; it is reaped when it ends. Parameters are refused unless
// empty: the handler opens documents and takes none, and running a program with arguments is not
// something an address should be able to ask for. The show mode (SW_SHOW, ...) is left to the handler.
// The result may be ignored; nothing is shown to the player.
TShellResult ShellOpen(const std::string& file, const std::string& parameters, const std::string& directory,
                       int showMode);
