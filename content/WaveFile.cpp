/*
 * Builds a whole mono 16-bit PCM wave file in memory: a 44-byte header of RIFF, fmt and data
 * chunks, then each sample as a little-endian signed 16-bit value.
 */
#include "content/WaveFile.h"

#include "platform/rtl/LittleEndian.h"

#include <algorithm>
#include <cmath>

namespace {

void PutTag(std::vector<uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

} // namespace

std::vector<uint8_t> EncodeWave(const std::vector<double>& samples, int rate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size counts what follows this field, 36 header bytes plus the data, so 100 samples
  // give 236.
  PutLE32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLE32(out, 16);
  PutLE16(out, 1); // PCM
  PutLE16(out, 1); // one channel
  PutLE32(out, static_cast<uint32_t>(rate));
  PutLE32(out, static_cast<uint32_t>(rate) * 2); // bytes a second
  PutLE16(out, 2);                               // bytes a sample frame
  PutLE16(out, 16);
  PutTag(out, "data");
  PutLE32(out, dataBytes);
  for (double s : samples) {
    // Clipping first keeps the result within int16: 1.0 gives 32767 and -1.0 gives -32767.
    long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767);
    PutLE16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
  }
  return out;
}
