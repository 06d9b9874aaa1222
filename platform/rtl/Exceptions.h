#pragma once
// The run time's errors. Every failure the game reports is one of these exceptions; its message is the
// text the player sees in the error box, so the texts below are exactly the run time's.

#include "platform/rtl/Translation.h"

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// Arithmetic and index errors.
class ERangeError : public Exception {
public:
  ERangeError() : Exception(_("Range check error")) {}
};

class EIntOverflow : public Exception {
public:
  EIntOverflow() : Exception(_("Integer overflow")) {}
};

class EDivByZero : public Exception {
public:
  EDivByZero() : Exception(_("Division by zero")) {}
};

// Input and output errors carry the run time's error code beside the text.
class EInOutError : public Exception {
public:
  enum Code : int {
    FileNotFound = 2,
    PathNotFound = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    ReadBeyondEnd = 38,
    DiskReadError = 100,
    InvalidNumericInput = 106,
  };
  explicit EInOutError(int code);
  EInOutError(int code, const std::string& message) : Exception(message), ErrorCode(code) {}
  int ErrorCode;

  // The error for a failed system call, from its errno value.
  static EInOutError FromErrno(int err);
  static std::string TextOf(int code);
};

// Stream errors: a file that cannot be opened for a picture or a resource.
class EFOpenError : public Exception {
public:
  explicit EFOpenError(const std::string& fileName)
      : Exception(FormatText(_("Cannot open file %s"), {fileName})) {}
};

// A picture file that is not what its header claims.
class EInvalidGraphic : public Exception {
public:
  EInvalidGraphic() : Exception(_("Bitmap image is not valid")) {}
  explicit EInvalidGraphic(const std::string& message) : Exception(message) {}
};

// The JPEG decoder's failures, numbered by the decoder's own message codes.
class EJPEG : public Exception {
public:
  explicit EJPEG(int errorNumber)
      : Exception(FormatText(_("JPEG error #%s"), {std::to_string(errorNumber)})), ErrorNumber(errorNumber) {}
  int ErrorNumber;
};
