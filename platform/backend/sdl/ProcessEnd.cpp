#include "platform/backend/sdl/ProcessEnd.h"

#include <X11/Xlib.h>
#include <csignal>
#include <initializer_list>
#include <unistd.h>

namespace {

// Made before the handler is installed: the handler itself may not allocate.
std::string LostServerMessage;

// Only async-signal-safe calls here: the signal can arrive in the middle of anything.
void EndOnRequest(int) {
  ::_exit(0);
}

int EndOnLostServer(Display*) {
  // write, not stdio: the error can come from inside a call that holds stdio's locks.
  [[maybe_unused]] const ssize_t written =
      ::write(STDERR_FILENO, LostServerMessage.data(), LostServerMessage.size());
  ::_exit(1);
}

} // namespace

void InstallProcessEndHandlers(const std::string& programName) {
  LostServerMessage = programName + ": the connection to the X server was lost\n";
  struct sigaction action {};
  action.sa_handler = EndOnRequest;
  sigemptyset(&action.sa_mask);
  for (const int request : {SIGINT, SIGTERM, SIGHUP})
    ::sigaction(request, &action, nullptr);
  // A write to a broken connection then fails with an error that Xlib reports as a lost server,
  // rather than killing the process with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  XSetIOErrorHandler(EndOnLostServer);
}
