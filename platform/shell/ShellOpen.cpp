#include "platform/shell/ShellOpen.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr const char* Handler = "xdg-open";

// The spawn settings, released however ShellOpen returns.
class TSpawnSettings {
public:
  TSpawnSettings() {
    posix_spawn_file_actions_init(&Actions);
    posix_spawnattr_init(&Attributes);
  }
  ~TSpawnSettings() {
    posix_spawn_file_actions_destroy(&Actions);
    posix_spawnattr_destroy(&Attributes);
  }
  TSpawnSettings(const TSpawnSettings&) = delete;
  TSpawnSettings& operator=(const TSpawnSettings&) = delete;

  posix_spawn_file_actions_t Actions;
  posix_spawnattr_t Attributes;
};

bool FitsLimit(const std::string& text) {
  return text.size() <= ShellOpenTextLimit;
}

// A NUL would cut the argument short; a leading '-' would make xdg-open read the document as an option.
bool IsPlainDocument(const std::string& file) {
  return !file.empty() && file.front() != '-' && file.find('\0') == std::string::npos;
}

// Sets up the child: the working directory, no terminal input, none of the game's other files (its X
// connection, its audio device), and the default signal handling whatever the game blocks or ignores.
void Prepare(TSpawnSettings& settings, const std::string& directory) {
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&settings.Actions, directory.c_str());
  posix_spawn_file_actions_addopen(&settings.Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&settings.Actions, STDERR_FILENO + 1);

  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int signal : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGHUP})
    sigaddset(&defaults, signal);
  posix_spawnattr_setsigmask(&settings.Attributes, &none);
  posix_spawnattr_setsigdefault(&settings.Attributes, &defaults);
  posix_spawnattr_setflags(&settings.Attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

// The handler may live for as long as the program it opens (some desktops keep xdg-open until the mail
// window closes), so it is waited for on a thread of its own and never blocks the windows.
void ReapLater(pid_t pid) {
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // FIXME: without a thread the ended handler stays a zombie until the program exits; harmless, and
    // a program that cannot start a thread has bigger troubles.
  }
}

} // namespace

TShellResult ShellOpen(const std::string& file, const std::string& parameters, const std::string& directory,
                       int showMode) {
  if (!FitsLimit(file) || !FitsLimit(parameters) || !FitsLimit(directory)) return TShellResult::TextTooLong;
  if (!IsPlainDocument(file) || !parameters.empty() || directory.find('\0') != std::string::npos)
    return TShellResult::BadText;
  std::error_code ignored;
  if (!directory.empty() && !std::filesystem::is_directory(directory, ignored))
    return TShellResult::NoDirectory;

  TSpawnSettings settings;
  Prepare(settings, directory);
  std::string document = file; // the argument vector wants writable strings
  std::string handler = Handler;
  char* arguments[] = {handler.data(), document.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, Handler, &settings.Actions, &settings.Attributes, arguments, environ);
  if (error == ENOENT || error == EACCES || error == ENOEXEC) return TShellResult::NoHandler;
  if (error != 0) return TShellResult::Failed;
  ReapLater(pid);
  return TShellResult::Started;
}
