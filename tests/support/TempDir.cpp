/*
 * Makes each test's folder with mkdtemp and removes it recursively on destruction. Every helper
 * resolves its name below that folder and creates missing parent folders first. The string
 * overload of Write copies its text to bytes and uses the byte overload, which WriteSparse also
 * calls before stretching the file. TTimeLimit holds the process alarm for its lifetime.
 */
#include "support/TempDir.h"

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

TTempDir::TTempDir() {
  // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer ending
  // in them.
  std::string pattern = (std::filesystem::temp_directory_path() / "kytest-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  FPath = pattern;
}

TTempDir::~TTempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(FPath, ignored);
}

std::string TTempDir::Write(const std::string& relativeName, const std::string& contents) const {
  return Write(relativeName, std::vector<uint8_t>(contents.begin(), contents.end()));
}

std::string TTempDir::Write(const std::string& relativeName, const std::vector<uint8_t>& contents) const {
  const std::filesystem::path full = FPath / relativeName;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary);
  out.write(reinterpret_cast<const char*>(contents.data()), static_cast<std::streamsize>(contents.size()));
  // A file that cannot be opened also leaves the stream failed, so both failures are reported
  // here.
  if (!out) throw std::runtime_error("cannot write " + full.string());
  return full.string();
}

std::string TTempDir::MakePipe(const std::string& relativeName) const {
  const std::filesystem::path full = FPath / relativeName;
  std::filesystem::create_directories(full.parent_path());
  if (::mkfifo(full.c_str(), 0600) != 0) throw std::runtime_error("cannot make the pipe " + full.string());
  return full.string();
}

std::string TTempDir::MakeSocket(const std::string& relativeName) const {
  const std::filesystem::path full = FPath / relativeName;
  std::filesystem::create_directories(full.parent_path());
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path must also hold the terminating null, so a path exactly as long as the array is
  // refused.
  if (full.string().size() >= sizeof address.sun_path)
    throw std::runtime_error("the socket path is too long: " + full.string());
  std::strcpy(address.sun_path, full.c_str());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  // The socket's file stays when the socket is closed.
  const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  // The descriptor is closed whether or not bind worked, and before any throw.
  if (fd >= 0) ::close(fd);
  if (!bound) throw std::runtime_error("cannot make the socket " + full.string());
  return full.string();
}

std::string TTempDir::WriteSparse(const std::string& relativeName, const std::vector<uint8_t>& contents,
                                  uint64_t size) const {
  const std::string path = Write(relativeName, contents);
  // Growing past the written bytes adds a hole that reads back as zeros. A size below
  // contents.size() cuts the file short.
  std::filesystem::resize_file(path, size);
  return path;
}

TTimeLimit::TTimeLimit(unsigned seconds) {
  ::alarm(seconds);
}

TTimeLimit::~TTimeLimit() {
  ::alarm(0);
}
