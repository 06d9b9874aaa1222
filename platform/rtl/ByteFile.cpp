/*
 * Reads are served from one cached block. LoadBlock refills it with up to 4096 bytes from the
 * requested position only when that position lies outside it. A file made from memory keeps all
 * its bytes as that single block with FFile empty, so the block is never replaced.
 */
#include "platform/rtl/ByteFile.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t BlockSize = 4096;

} // namespace

TByteFile::TByteFile(const std::string& fileName) : FFileName(fileName), FFile(std::in_place, fileName) {
  FSize = static_cast<std::size_t>(FFile->Size());
}

TByteFile TByteFile::FromBytes(std::vector<uint8_t> bytes) {
  TByteFile file;
  file.FSize = bytes.size();
  file.FBlock = std::move(bytes);
  return file;
}

void TByteFile::LoadBlock(std::size_t position) const {
  // The unsigned subtraction happens only once position >= FBlockStart, so it cannot wrap.
  if (!FFile || (position >= FBlockStart && position - FBlockStart < FBlock.size())) return;
  FBlock.resize(std::min(BlockSize, FSize - position));
  // A file cut short since it was opened ends where its bytes end.
  FBlock.resize(FFile->ReadAt(position, FBlock.data(), FBlock.size()));
  FBlockStart = position;
}

int TByteFile::Peek() const {
  if (Eof()) return -1;
  LoadBlock(FPosition);
  // A block shortened by a truncated file can end before FPosition even though Eof is still false.
  if (FPosition - FBlockStart >= FBlock.size()) return -1;
  return FBlock[FPosition - FBlockStart];
}

uint8_t TByteFile::ReadByte() {
  const int byte = Peek();
  if (byte < 0) throw EInOutError(EInOutError::ReadBeyondEnd);
  ++FPosition;
  return static_cast<uint8_t>(byte);
}

void TByteFile::Read(void* buffer, std::size_t count) {
  // Written this way rather than as FPosition + count > FSize, so a huge count cannot wrap around.
  if (count > FSize - FPosition) throw EInOutError(EInOutError::ReadBeyondEnd);
  // Gathered aside, so that a file cut short half-way leaves buffer and position untouched.
  std::vector<uint8_t> gathered;
  gathered.reserve(count);
  for (std::size_t position = FPosition; gathered.size() < count;) {
    LoadBlock(position);
    const std::size_t offset = position - FBlockStart;
    if (offset >= FBlock.size()) throw EInOutError(EInOutError::ReadBeyondEnd);
    const std::size_t take = std::min(count - gathered.size(), FBlock.size() - offset);
    gathered.insert(gathered.end(), FBlock.begin() + static_cast<std::ptrdiff_t>(offset),
                    FBlock.begin() + static_cast<std::ptrdiff_t>(offset + take));
    position += take;
  }
  if (count > 0) std::memcpy(buffer, gathered.data(), count);
  FPosition += count;
}
