#pragma once
// Appending little-endian numbers to a byte buffer, as the file formats we write store them.

#include <cstdint>
#include <vector>

inline void PutLE16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void PutLE32(std::vector<uint8_t>& out, uint32_t value) {
  PutLE16(out, value & 0xFFFF);
  PutLE16(out, value >> 16);
}
