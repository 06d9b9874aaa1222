#include "platform/rtl/Exceptions.h"

#include <cerrno>
#include <cstring>

EInOutError::EInOutError(int code) : Exception(TextOf(code)), ErrorCode(code) {}

std::string EInOutError::TextOf(int code) {
  switch (code) {
  case FileNotFound:
    return "File not found";
  case PathNotFound:
    return "Path not found";
  case TooManyOpenFiles:
    return "Too many open files";
  case AccessDenied:
    return "File access denied";
  case ReadBeyondEnd:
    return "Read beyond end of file";
  case DiskReadError:
    return "Disk read error";
  case InvalidNumericInput:
    return "Invalid numeric input";
  default:
    return "I/O error " + std::to_string(code);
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
    return EInOutError(AccessDenied);
  default:
    return EInOutError(DiskReadError, std::string("Disk read error: ") + std::strerror(err));
  }
}
