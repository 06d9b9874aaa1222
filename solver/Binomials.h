#pragma once
// Binomial coefficients C(n, k) for 0 <= n, k <= 256, saturating at the largest 64-bit number, from one
// table built on first use.

#include <cstdint>

uint64_t Binomial(int n, int k);
