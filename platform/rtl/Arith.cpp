/*
 * Each operation runs in 64 bits, where no pair of 32-bit operands can overflow, and then narrows
 * the result with a range check. Division and remainder check the divisor first.
 */
#include "platform/rtl/Arith.h"

#include "platform/rtl/Exceptions.h"

#include <cmath>
#include <limits>

int32_t CheckedNarrow(int64_t value) {
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    throw EIntOverflow();
  return static_cast<int32_t>(value);
}

int32_t CheckedAdd(int32_t a, int32_t b) {
  return CheckedNarrow(int64_t{a} + b);
}
int32_t CheckedSub(int32_t a, int32_t b) {
  return CheckedNarrow(int64_t{a} - b);
}
int32_t CheckedMul(int32_t a, int32_t b) {
  return CheckedNarrow(int64_t{a} * b);
}
int32_t CheckedNeg(int32_t a) {
  return CheckedNarrow(-int64_t{a});
}

int32_t CheckedDiv(int32_t a, int32_t b) {
  if (b == 0) throw EDivByZero();
  // INT32_MIN / -1 gives 2147483648, which CheckedNarrow rejects.
  return CheckedNarrow(int64_t{a} / b);
}

int32_t CheckedMod(int32_t a, int32_t b) {
  if (b == 0) throw EDivByZero();
  // The remainder's magnitude is below |b|, so it always fits; its sign follows a.
  return static_cast<int32_t>(int64_t{a} % b);
}

int64_t RoundHalfEven(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) throw EIntOverflow();
  // Written out rather than left to the floating-point rounding mode, which a library could change.
  const double low = std::floor(value);
  const double fraction = value - low;
  if (fraction < 0.5) return static_cast<int64_t>(low);
  if (fraction > 0.5) return static_cast<int64_t>(low) + 1;
  // For ties, 2.5 gives 2 and 3.5 gives 4. -2.5 floors to -3, which is odd, so it gives -2.
  const int64_t even = static_cast<int64_t>(low);
  return even % 2 == 0 ? even : even + 1;
}
