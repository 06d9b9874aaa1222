#pragma once
// A whole number of any size, enough for a group's order or a count of arrangements: multiplied and
// divided by small numbers and printed in decimal.

#include <cstdint>
#include <string>
#include <vector>

class TBigNumber {
public:
  explicit TBigNumber(uint32_t value = 0);
  void Multiply(uint32_t factor);
  // Exact only when factor divides the number; the remainder is dropped.
  void Divide(uint32_t divisor);
  std::string ToString() const;

private:
  std::vector<uint32_t> FLimbs; // base 10^9, lowest first
};
