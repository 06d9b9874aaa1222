/*
 * Drives the application's message loop in 20-millisecond slices while a test waits, either for a
 * condition it polls or for a child program looked up on the PATH, giving up after ten seconds.
 */
#include "backend/xvfb/Programs.h"

#include "platform/rtl/Ticks.h"
#include "platform/ui/Application.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

bool RunMessagesUntil(const std::function<bool()>& done) {
  const uint32_t deadline = GetTickCount() + 10000;
  while (!done()) {
    // The signed difference keeps this check right when the tick counter wraps past its maximum.
    if (static_cast<int32_t>(GetTickCount() - deadline) > 0) return false;
    Application->HandleMessagesUntil(GetTickCount() + 20);
  }
  return true;
}

bool RunProgram(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  // The program may wait on this one (a window to look at): the messages run meanwhile.
  if (!RunMessagesUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; })) waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
