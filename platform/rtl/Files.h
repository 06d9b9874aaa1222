#pragma once
// The file system as the game sees it: the folder of the running program, files whose letter case
// differs from the name asked for (data made on systems that ignore case), and directory searches by
// pattern. Folders are written with a trailing "/".

#include <optional>
#include <string>
#include <vector>

// The folder of the running executable, ending in "/". It is the folder of the real file, also when
// the program was started through a symbolic link.
std::string ProgramFolder();

// The folder of the user's own data files, ending in "/": $XDG_DATA_HOME, or ~/.local/share when that
// is unset, empty or relative (a relative value is ignored, as the XDG base directory rule asks). No
// value when neither that nor $HOME is an absolute path. Nothing is created.
std::optional<std::string> UserDataFolder();

// The path of the plain file (not a folder) named by path: the exact path when it exists, otherwise
// the entry of the same folder whose name equals the last part of path ignoring ASCII letter case
// (the first in name order when several do). No value when neither exists.
std::optional<std::string> FindFile(const std::string& path);
// FindFile's answer, or path unchanged when nothing matches, so that opening it reports the missing
// file under the name the caller asked for.
std::string ResolveFileName(const std::string& path);
bool FileExists(const std::string& path);
// True when path names a regular file (following links): no folder, pipe, device or socket.
bool IsRegularFile(const std::string& path);

struct TSearchEntry {
  std::string Name;
  bool Directory = false;
  bool Special = false; // neither a folder nor a regular file: a pipe, a device, a socket, a broken link
  bool operator==(const TSearchEntry&) const = default;
};

// True when name matches pattern: "*" stands for any run of characters, "?" for one character, and
// letters compare without regard to case. Every other character must match itself.
bool MatchesPattern(const std::string& name, const std::string& pattern);

// The entries of folder whose names match pattern, folders and plain files alike, sorted by name so
// that every search of an unchanged folder gives the same order. Hidden entries (names beginning with
// ".") are passed over. A folder that does not exist or cannot be read gives no entries.
std::vector<TSearchEntry> FindEntries(const std::string& folder, const std::string& pattern);
