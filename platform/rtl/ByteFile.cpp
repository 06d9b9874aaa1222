#include "platform/rtl/ByteFile.h"

#include "platform/rtl/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every path out of ReadWholeFile.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0)
      ::close(fd);
  }
};

} // namespace

std::vector<uint8_t> ReadWholeFile(const std::string& fileName) {
  FileDescriptor file{::open(fileName.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0)
    throw EInOutError::FromErrno(errno);
  struct stat info{};
  if (::fstat(file.fd, &info) != 0)
    throw EInOutError::FromErrno(errno);
  if (S_ISDIR(info.st_mode))
    throw EInOutError(EInOutError::AccessDenied);

  std::vector<uint8_t> data;
  if (S_ISREG(info.st_mode))
    data.reserve(static_cast<std::size_t>(info.st_size));
  uint8_t chunk[65536];
  for (;;) {
    const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      throw EInOutError::FromErrno(errno);
    }
    if (got == 0)
      break;
    data.insert(data.end(), chunk, chunk + got);
  }
  return data;
}

TByteFile::TByteFile(const std::string& fileName) : FFileName(fileName), FData(ReadWholeFile(fileName)) {}

uint8_t TByteFile::ReadByte() {
  if (FPosition >= FData.size())
    throw EInOutError(EInOutError::ReadBeyondEnd);
  return FData[FPosition++];
}

void TByteFile::Read(void* buffer, std::size_t count) {
  if (count > FData.size() - FPosition)
    throw EInOutError(EInOutError::ReadBeyondEnd);
  if (count > 0)
    std::memcpy(buffer, FData.data() + FPosition, count);
  FPosition += count;
}
