/*
 * Keeps a number as decimal limbs of nine digits each, so every limb fits in 32 bits and printing
 * needs no base conversion.
 */
#include "solver/BigNumber.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr uint64_t Base = 1'000'000'000;
}

TBigNumber::TBigNumber(uint32_t value) {
  do {
    FLimbs.push_back(value % Base);
    value /= Base;
  } while (value);
}

void TBigNumber::Multiply(uint32_t factor) {
  uint64_t carry = 0;
  for (uint32_t& limb : FLimbs) {
    // At most (10^9 - 1)(2^32 - 1) plus the carry, inside 64 bits.
    const uint64_t product = uint64_t{limb} * factor + carry;
    limb = static_cast<uint32_t>(product % Base);
    carry = product / Base;
  }
  for (; carry; carry /= Base)
    FLimbs.push_back(static_cast<uint32_t>(carry % Base));
}

void TBigNumber::Divide(uint32_t divisor) {
  uint64_t remainder = 0;
  for (auto limb = FLimbs.rbegin(); limb != FLimbs.rend(); ++limb) {
    const uint64_t value = remainder * Base + *limb;
    *limb = static_cast<uint32_t>(value / divisor);
    remainder = value % divisor;
  }
  // One limb always stays, so zero still prints.
  while (FLimbs.size() > 1 && FLimbs.back() == 0)
    FLimbs.pop_back();
}

std::string TBigNumber::ToString() const {
  std::string text = std::to_string(FLimbs.back());
  char digits[16];
  for (auto limb = FLimbs.rbegin() + 1; limb != FLimbs.rend(); ++limb) {
    // Lower limbs are padded to nine digits: limbs {5, 1} print as 1000000005.
    std::snprintf(digits, sizeof digits, "%09u", *limb);
    text += digits;
  }
  return text;
}
