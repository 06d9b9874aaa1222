/*
 * Turns the run time's I/O codes into the translated texts the player sees, and maps the errno
 * values of failed system calls onto those codes.
 */
#include "platform/rtl/Exceptions.h"

#include <cerrno>
#include <cstring>

EInOutError::EInOutError(int code) : Exception(TextOf(code)), ErrorCode(code) {}

std::string EInOutError::TextOf(int code) {
  switch (code) {
  case FileNotFound:
    return _("File not found");
  case PathNotFound:
    return _("Path not found");
  case TooManyOpenFiles:
    return _("Too many open files");
  case AccessDenied:
    return _("File access denied");
  case ReadBeyondEnd:
    return _("Read beyond end of file");
  case DiskReadError:
    return _("Disk read error");
  case InvalidNumericInput:
    return _("Invalid numeric input");
  default:
    // An unlisted code keeps its number in the text.
    return FormatText(_("I/O error %s"), {std::to_string(code)});
  }
}

EInOutError EInOutError::FromErrno(int err) {
  switch (err) {
  case ENOENT:
    return EInOutError(FileNotFound);
  case ENOTDIR:
    return EInOutError(PathNotFound);
  case EMFILE:
  case ENFILE:
    return EInOutError(TooManyOpenFiles);
  case EACCES:
  case EPERM:
    return EInOutError(AccessDenied);
  case EISDIR:
    // A directory opened as a file is reported as access denied.
    return EInOutError(AccessDenied);
  default:
    // Any other errno keeps code 100 but appends the system's own description.
    return EInOutError(DiskReadError, std::string(_("Disk read error")) + ": " + std::strerror(err));
  }
}
