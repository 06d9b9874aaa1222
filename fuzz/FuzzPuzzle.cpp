// Puzzle files: load any bytes, then play every turn of whatever loaded.

#include "platform/rtl/Exceptions.h"
#include "puzzle/kyPuzzle.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The puzzle reads files by name; an in-memory file gives it one without touching the disk.
class TMemoryFile {
public:
  TMemoryFile(const uint8_t* data, std::size_t size) : FFd(::memfd_create("puzzle", MFD_CLOEXEC)) {
    std::size_t written = 0;
    while (FFd >= 0 && written < size) {
      const ssize_t n = ::write(FFd, data + written, size - written);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
  }
  ~TMemoryFile() {
    if (FFd >= 0) ::close(FFd);
  }
  std::string Path() const { return "/proc/self/fd/" + std::to_string(FFd); }

private:
  int FFd;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const TMemoryFile file(data, size);
  TPuzzle puzzle;
  try {
    puzzle.LoadFromFile(file.Path());
  } catch (const Exception&) {
    if (puzzle.Loaded()) __builtin_trap();
    return 0;
  }
  const TFrame& frame = puzzle.PuzzleFrame();
  for (int c = 1; c <= frame.CircleCount(); ++c) {
    puzzle.Permute(c, TTurnDirection::Clockwise);
    puzzle.Permute(c, TTurnDirection::Anticlockwise);
  }
  puzzle.ShowInitial();
  puzzle.RestoreColors();
  (void)puzzle.IsSolved();
  return 0;
}
