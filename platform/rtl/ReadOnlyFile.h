#pragma once
// A data file opened for reading. Players unpack archives into the game's folders, so a name can
// stand for a named pipe, a device or a socket: the file is opened without blocking, and anything but
// a regular file is refused at once ("File access denied", as for a folder) instead of holding the
// game up on a read that never returns.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TReadOnlyFile {
public:
  // A missing file raises "File not found", other failures their own EInOutError text.
  explicit TReadOnlyFile(const std::string& fileName);
  ~TReadOnlyFile();
  TReadOnlyFile(TReadOnlyFile&& other) noexcept;
  TReadOnlyFile& operator=(TReadOnlyFile&&) = delete;
  TReadOnlyFile(const TReadOnlyFile&) = delete;
  TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

  // The size the file had when it was opened, in bytes.
  uint64_t Size() const { return FSize; }
  // Reads up to count bytes from offset; fewer only at the end of the file.
  std::size_t ReadAt(uint64_t offset, void* buffer, std::size_t count) const;
  // The whole file, as long as it was when opened.
  std::vector<uint8_t> ReadAll() const;

private:
  int FFd = -1;
  uint64_t FSize = 0;
};
