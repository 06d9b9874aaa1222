#pragma once
// A file of bytes opened read-only and read front to back. The file is read into memory when it is
// opened (the game's files are small), so every later read is a bounds check and a copy.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TByteFile {
public:
  // Opens the named file; a missing one raises "File not found", other failures their own text.
  explicit TByteFile(const std::string& fileName);

  uint8_t ReadByte();
  int8_t ReadSignedByte() { return static_cast<int8_t>(ReadByte()); }
  // Reads exactly count bytes into buffer, or raises "Read beyond end of file" having read nothing.
  void Read(void* buffer, std::size_t count);

  std::size_t Position() const { return FPosition; }
  std::size_t Size() const { return FData.size(); }
  bool Eof() const { return FPosition >= FData.size(); }
  const std::string& FileName() const { return FFileName; }

private:
  std::string FFileName;
  std::vector<uint8_t> FData;
  std::size_t FPosition = 0;
};

// Reads a whole file into memory; the same errors as opening a TByteFile.
std::vector<uint8_t> ReadWholeFile(const std::string& fileName);
