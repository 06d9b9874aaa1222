/*
 * Fills Pascal's triangle row by row, stored row-major at n * Size + k.
 */
#include "solver/Binomials.h"

#include <array>
#include <vector>

namespace {

constexpr int Size = 257;
constexpr uint64_t Saturated = ~uint64_t{0};

std::vector<uint64_t> BuildTable() {
  std::vector<uint64_t> table(Size * Size, 0);
  for (int n = 0; n < Size; ++n) {
    table[n * Size] = 1;
    for (int k = 1; k <= n; ++k) {
      const uint64_t a = table[(n - 1) * Size + k - 1], b = table[(n - 1) * Size + k];
      // A saturated term keeps every entry built from it saturated.
      table[n * Size + k] = (a == Saturated || b == Saturated || a > Saturated - b) ? Saturated : a + b;
    }
  }
  return table;
}

} // namespace

uint64_t Binomial(int n, int k) {
  static const std::vector<uint64_t> Table = BuildTable();
  // Out-of-range arguments give 0, as C(n, k) = 0 for k > n.
  if (n < 0 || k < 0 || k > n || n >= Size) return 0;
  return Table[n * Size + k];
}
