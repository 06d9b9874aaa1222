#pragma once
// Arrays with an explicit index range, as the game's tables have them: circles 1..8, colour tables
// 0..255, frames -128..127. An index outside the range raises the range error instead of reaching
// memory that is not the array's.

#include "platform/rtl/Exceptions.h"

#include <array>
#include <cstddef>

template <typename T, int Low, int High> class TCheckedArray {
  static_assert(Low <= High, "an array needs at least one element");

public:
  static constexpr int LowIndex = Low;
  static constexpr int HighIndex = High;
  static constexpr std::size_t Count = static_cast<std::size_t>(High - Low + 1);

  T& operator[](int index) { return FItems[Offset(index)]; }
  const T& operator[](int index) const { return FItems[Offset(index)]; }

  static bool InRange(int index) { return index >= Low && index <= High; }
  void Fill(const T& value) { FItems.fill(value); }

  // Unchecked access to the storage, for whole-table copies and row-speed loops.
  T* Data() { return FItems.data(); }
  const T* Data() const { return FItems.data(); }

  auto begin() { return FItems.begin(); }
  auto end() { return FItems.end(); }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

  bool operator==(const TCheckedArray&) const = default;

private:
  static std::size_t Offset(int index) {
    if (!InRange(index)) throw ERangeError();
    return static_cast<std::size_t>(index - Low);
  }

  std::array<T, Count> FItems{};
};

// The 256-entry byte table used for colours, slots and turn tables.
template <typename T = unsigned char> using TByteTable = TCheckedArray<T, 0, 255>;

// Checks one index against a range that is only known at run time.
inline void CheckRange(long long index, long long low, long long high) {
  if (index < low || index > high) throw ERangeError();
}
