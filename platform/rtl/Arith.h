#pragma once
// 32-bit signed arithmetic that reports overflow as the run time's "Integer overflow" and a division
// by zero as "Division by zero", never as undefined behaviour.

#include <cstdint>

int32_t CheckedAdd(int32_t a, int32_t b);
int32_t CheckedSub(int32_t a, int32_t b);
int32_t CheckedMul(int32_t a, int32_t b);
int32_t CheckedDiv(int32_t a, int32_t b); // truncates toward zero, like the run time's div
int32_t CheckedMod(int32_t a, int32_t b);
int32_t CheckedNeg(int32_t a);
// Narrows a wider value to 32 bits, raising the overflow error when it does not fit.
int32_t CheckedNarrow(int64_t value);

// Round to the nearest integer, ties to the even integer (the run time's Round).
int64_t RoundHalfEven(double value);
