/*
 * Carries out the installs: it parses the command line, creates the player's subfolder, refuses
 * when something is already there and makes the copy. InstallFile and InstallFolder fill a staging
 * name beside the target and then rename it over the target, so a half-written copy never has the
 * target's name. TStaging removes any staging entry still left when the function ends, whether it
 * returned or threw.
 */
#include "tools/PlayerInstall.h"

#include "platform/rtl/Files.h"
#include "puzzle/PlayerFolder.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A hidden name beside target for the copy in progress, unique to this process.
fs::path StagingPath(const fs::path& target, const char* purpose) {
  // For target "/g/Puzzles/A.kyp", purpose "new" and process 42, this gives
  // "/g/Puzzles/.A.kyp.new-42".
  std::string name = ".";
  name += target.filename().string();
  name += std::string(".") + purpose + "-" + std::to_string(getpid());
  return target.parent_path() / name;
}

// Removes a staging copy on every way out unless it was moved into place.
class TStaging {
public:
  // Any leftover entry of that name is removed first, so the copy starts empty.
  explicit TStaging(fs::path path) : FPath(std::move(path)) { fs::remove_all(FPath); }
  ~TStaging() {
    // Errors are ignored because a destructor may run while an exception is already in flight.
    std::error_code ignored;
    fs::remove_all(FPath, ignored);
  }
  const fs::path& Path() const { return FPath; }

private:
  fs::path FPath;
};

} // namespace

TInstallArguments ParseInstallArguments(const TCommand& command, const TArguments& arguments) {
  TInstallArguments parsed{{}, ProgramFolder()};
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--game" && i + 1 < arguments.size())
      parsed.Game = WithTrailingSlash(arguments[++i]);
    else if (arguments[i] == "--replace")
      parsed.Replace = true;
    else if (parsed.Source.empty() && !arguments[i].starts_with("--"))
      parsed.Source = arguments[i];
    else
      throw EUsage(command);
  }
  if (parsed.Source.empty()) throw EUsage(command);
  return parsed;
}

std::string CreatePlayerSubfolder(const std::string& part) {
  const std::string player = PlayerFolder();
  if (player.empty())
    throw ERefused(
        "there is no folder for the player's data (neither XDG_DATA_HOME nor HOME is an absolute path)");
  const std::string folder = player + part;
  fs::create_directories(folder);
  return folder;
}

void RefuseToOverwrite(const std::string& target, bool replace) {
  std::error_code error;
  // symlink_status does not follow links, so a dangling link at target still counts as installed.
  if (fs::exists(fs::symlink_status(target, error)) && !replace)
    throw ERefused(target + " is already installed (--replace replaces it)");
}

void InstallFile(const std::string& source, const std::string& target) {
  TStaging copy(StagingPath(target, "new"));
  fs::copy_file(source, copy.Path());
  fs::rename(copy.Path(), target);
}

int InstallFolder(const std::string& source, const std::string& target) {
  TStaging copy(StagingPath(target, "new"));
  fs::create_directory(copy.Path());
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
    // is_regular_file follows links, so the is_symlink check is what leaves out links to files.
    if (!entry.is_regular_file() || entry.is_symlink()) continue;
    fs::copy_file(entry.path(), copy.Path() / entry.path().filename());
    ++files;
  }
  // A folder cannot be renamed over another: the old one steps aside first and goes once the new one
  // is in place.
  TStaging old(StagingPath(target, "old"));
  // After the rename, copy's path no longer exists and its destructor removes nothing. old is
  // declared after copy, so it is destroyed first and deletes the replaced folder.
  if (fs::exists(fs::symlink_status(target))) fs::rename(target, old.Path());
  fs::rename(copy.Path(), target);
  return files;
}
