// Design files as kytool design reads them: the text read, the base proved and every puzzle's colours
// painted and encoded. A design that cannot work must be refused with EDesign; nothing else may escape.
// The skins are left out: painting them takes seconds, and they are made from the proved base alone.

#include "content/DesignOutput.h"
#include "content/DesignReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 65536) return 0;
  try {
    BuildPuzzles(ReadDesign(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt"));
  } catch (const EDesign&) {
  }
  return 0;
}
