/*
 * Answers file questions for the game through std::filesystem, reporting failures by error codes
 * rather than exceptions. ListFolder is the one folder reader. FindFile uses it to find a name
 * that differs only in letter case once the exact path fails, and FindEntries filters it through
 * MatchesPattern. ResolveFileName and FileExists only rephrase FindFile's answer.
 */
#include "platform/rtl/Files.h"

#include "platform/rtl/AsciiCase.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Follows symbolic links, and anything that exists and is not a folder passes, so a pipe or a
// device counts here, unlike in IsRegularFile.
bool IsPlainFile(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return !error && fs::exists(status) && !fs::is_directory(status);
}

// All entries of a folder, sorted by name; an unreadable folder has none.
std::vector<TSearchEntry> ListFolder(const fs::path& folder) {
  std::vector<TSearchEntry> entries;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::error_code typeError;
    const fs::file_status status = it->status(typeError);
    // A broken link fails status, so it is neither a folder nor a regular file and is marked
    // Special.
    const bool directory = !typeError && fs::is_directory(status);
    const bool regular = !typeError && fs::is_regular_file(status);
    entries.push_back({it->path().filename().string(), directory, !directory && !regular});
  }
  std::sort(entries.begin(), entries.end(),
            [](const TSearchEntry& a, const TSearchEntry& b) { return a.Name < b.Name; });
  return entries;
}

} // namespace

std::string ProgramFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  // Needs /proc mounted; without it, or for a bare name, the current folder "./" is the answer.
  if (error || !self.has_parent_path()) return "./";
  std::string folder = self.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::optional<std::string> UserDataFolder() {
  const auto absolute = [](const char* value) { return value && value[0] == '/'; };
  std::string folder;
  if (const char* data = std::getenv("XDG_DATA_HOME"); absolute(data))
    folder = data;
  else if (const char* home = std::getenv("HOME"); absolute(home))
    folder = std::string(home) + "/.local/share";
  else
    return std::nullopt;
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::optional<std::string> FindFile(const std::string& path) {
  if (IsPlainFile(path)) return path;
  const fs::path wanted(path);
  const std::string name = wanted.filename().string();
  if (name.empty()) return std::nullopt;
  // "data/Map.DAT" searches "data"; a bare "map.dat" searches "." and returns the found name
  // without a "./" prefix.
  const fs::path folder = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
  for (const TSearchEntry& entry : ListFolder(folder)) {
    if (!entry.Directory && SameTextAscii(entry.Name, name)) {
      const fs::path found = wanted.has_parent_path() ? folder / entry.Name : fs::path(entry.Name);
      // Checked again because the matching entry may be a special file or gone by now; a failure
      // moves on to the next match in name order.
      if (IsPlainFile(found)) return found.string();
    }
  }
  return std::nullopt;
}

std::string ResolveFileName(const std::string& path) {
  return FindFile(path).value_or(path);
}

bool FileExists(const std::string& path) {
  return FindFile(path).has_value();
}

bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error) && !error;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  // Iterative matching with one backtrack point: the last "*" seen takes one more character each time
  // the rest fails, which is enough for patterns made of "*", "?" and plain characters.
  std::size_t n = 0, p = 0;
  std::size_t starPattern = std::string::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starPattern = p++;
      starName = n;
    } else if (starPattern != std::string::npos) {
      // Example, "abc" against "a*c": the star is noted at n=1, "b" fails against "c", so the star
      // takes "b", n restarts at 2, and "c" ends name and pattern together.
      p = starPattern + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  // Stars left over match the empty rest, so "ab" matches "ab**".
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

std::vector<TSearchEntry> FindEntries(const std::string& folder, const std::string& pattern) {
  std::vector<TSearchEntry> found;
  for (TSearchEntry& entry : ListFolder(folder)) {
    // Hidden names are dropped before matching, so the pattern ".*" finds nothing.
    if (!entry.Name.empty() && entry.Name[0] != '.' && MatchesPattern(entry.Name, pattern))
      found.push_back(std::move(entry));
  }
  return found;
}
