#pragma once
// A file of bytes opened read-only and read front to back. Only what the reader asks for is read,
// a block at a time, so a file far longer than its format costs no more than the part that counts.

#include "platform/rtl/ReadOnlyFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TByteFile {
public:
  // Opens the named file (see TReadOnlyFile for the errors).
  explicit TByteFile(const std::string& fileName);
  // Reads from bytes already in memory (tests, fuzzers).
  static TByteFile FromBytes(std::vector<uint8_t> bytes);

  uint8_t ReadByte();
  int8_t ReadSignedByte() { return static_cast<int8_t>(ReadByte()); }
  // Reads exactly count bytes into buffer, or raises "Read beyond end of file" having read nothing.
  void Read(void* buffer, std::size_t count);
  // The next byte without reading it; -1 at the end.
  int Peek() const;

  std::size_t Position() const { return FPosition; }
  std::size_t Size() const { return FSize; }
  bool Eof() const { return FPosition >= FSize; }
  const std::string& FileName() const { return FFileName; }

private:
  TByteFile() = default;
  // Makes the block that holds position current.
  void LoadBlock(std::size_t position) const;

  std::string FFileName;
  std::optional<TReadOnlyFile> FFile; // none when reading from memory
  std::size_t FSize = 0;
  std::size_t FPosition = 0;
  // The block of the file read last, a cache that reading refills.
  mutable std::vector<uint8_t> FBlock;
  mutable std::size_t FBlockStart = 0;
};
