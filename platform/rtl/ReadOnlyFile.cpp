#include "platform/rtl/ReadOnlyFile.h"

#include "platform/rtl/Exceptions.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

TReadOnlyFile::TReadOnlyFile(const std::string& fileName) {
  // Looked at before it is opened, so that no device or socket is ever opened at all.
  struct stat before {};
  if (::stat(fileName.c_str(), &before) == 0 && !S_ISREG(before.st_mode))
    throw EInOutError(EInOutError::AccessDenied);
  // The name can change between the look and the open: without O_NONBLOCK, opening a named pipe would
  // wait for a writer that never comes, so the open never blocks and the file is looked at again.
  FFd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (FFd < 0) throw EInOutError::FromErrno(errno);
  struct stat info {};
  if (::fstat(FFd, &info) != 0) {
    const int err = errno;
    ::close(FFd);
    throw EInOutError::FromErrno(err);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(FFd);
    throw EInOutError(EInOutError::AccessDenied);
  }
  FSize = static_cast<uint64_t>(info.st_size);
}

TReadOnlyFile::~TReadOnlyFile() {
  if (FFd >= 0) ::close(FFd);
}

TReadOnlyFile::TReadOnlyFile(TReadOnlyFile&& other) noexcept
    : FFd(std::exchange(other.FFd, -1)), FSize(other.FSize) {}

std::size_t TReadOnlyFile::ReadAt(uint64_t offset, void* buffer, std::size_t count) const {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got =
        ::pread(FFd, static_cast<uint8_t*>(buffer) + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw EInOutError::FromErrno(errno);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

std::vector<uint8_t> TReadOnlyFile::ReadAll() const {
  std::vector<uint8_t> data(static_cast<std::size_t>(FSize));
  data.resize(ReadAt(0, data.data(), data.size()));
  return data;
}
