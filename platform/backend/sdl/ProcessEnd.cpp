#include "platform/backend/sdl/ProcessEnd.h"

#include <X11/Xlib.h>
#include <csignal>
#include <initializer_list>
#include <unistd.h>

namespace {

// Only async-signal-safe calls here: the signal can arrive in the middle of anything.
void EndOnRequest(int) {
  ::_exit(0);
}

int EndOnLostServer(Display*) {
  static constexpr char Message[] = "Kel Yorvin: the connection to the X server was lost\n";
  // write, not stdio: the error can come from inside a call that holds stdio's locks.
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, Message, sizeof Message - 1);
  ::_exit(1);
}

} // namespace

void InstallProcessEndHandlers() {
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
