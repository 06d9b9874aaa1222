/*
 * Checks the run-time support library: the texts of its exceptions, bounds-checked arrays, integer
 * arithmetic with overflow checks, half-even rounding, byte and text file reading, the tick
 * counter with its deadlines, and the seeded random generator. Each test drives one helper
 * directly and makes its files in a temporary folder where it needs them. The file tests cover the
 * end of a file, a read that would pass it, files that cannot be opened, special files, and a
 * sparse file far larger than what is read.
 */
#include "platform/rtl/Arith.h"
#include "platform/rtl/ByteFile.h"
#include "platform/rtl/CheckedArray.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/TextFile.h"
#include "platform/rtl/Ticks.h"
#include "support/TempDir.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(Exceptions, CarryTheRunTimeTexts) {
  EXPECT_EQ(ERangeError().Message(), "Range check error");
  EXPECT_EQ(EIntOverflow().Message(), "Integer overflow");
  EXPECT_EQ(EDivByZero().Message(), "Division by zero");
  EXPECT_EQ(EInOutError(EInOutError::FileNotFound).Message(), "File not found");
  EXPECT_EQ(EInOutError(EInOutError::ReadBeyondEnd).Message(), "Read beyond end of file");
  EXPECT_EQ(EInOutError(EInOutError::InvalidNumericInput).Message(), "Invalid numeric input");
  EXPECT_EQ(EInOutError(EInOutError::AccessDenied).Message(), "File access denied");
  EXPECT_EQ(EFOpenError("Skins/Wood.3/Pict00.jpg").Message(), "Cannot open file Skins/Wood.3/Pict00.jpg");
  EXPECT_EQ(EInvalidGraphic().Message(), "Bitmap image is not valid");
  EXPECT_EQ(EJPEG(42).Message(), "JPEG error #42");
}

TEST(CheckedArray, RefusesIndicesOutsideItsRange) {
  // Both bounds are inclusive and may be negative; one past either end throws ERangeError.
  TCheckedArray<int, -128, 127> frames;
  frames[-128] = 1;
  frames[127] = 2;
  EXPECT_EQ(frames[-128], 1);
  EXPECT_EQ(frames[127], 2);
  EXPECT_THROW(frames[128], ERangeError);
  EXPECT_THROW(frames[-129], ERangeError);

  TCheckedArray<int, 1, 8> circles;
  EXPECT_THROW(circles[0], ERangeError);
  EXPECT_THROW(circles[9], ERangeError);
  EXPECT_NO_THROW(circles[8]);
}

TEST(Arith, OverflowAndDivisionByZeroRaiseTheRunTimeErrors) {
  EXPECT_EQ(CheckedAdd(2147483646, 1), INT_MAX);
  EXPECT_THROW(CheckedAdd(INT_MAX, 1), EIntOverflow);
  EXPECT_THROW(CheckedSub(INT_MIN, 1), EIntOverflow);
  // 65536 × 32768 is 2^31, one above INT_MAX, while the negative product is exactly INT_MIN and
  // fits.
  EXPECT_THROW(CheckedMul(65536, 32768), EIntOverflow);
  EXPECT_EQ(CheckedMul(-65536, 32768), INT_MIN);
  EXPECT_THROW(CheckedNeg(INT_MIN), EIntOverflow);
  EXPECT_THROW(CheckedDiv(1, 0), EDivByZero);
  // INT_MIN / -1 would be 2^31, which an int cannot hold.
  EXPECT_THROW(CheckedDiv(INT_MIN, -1), EIntOverflow);
  EXPECT_EQ(CheckedDiv(-7, 2), -3) << "division cuts toward zero";
  EXPECT_THROW(CheckedMod(1, 0), EDivByZero);
}

TEST(Arith, RoundsHalfToEven) {
  const struct {
    double value;
    int64_t rounded;
  } cases[] = {{0.5, 0},     {1.5, 2},    {2.5, 2},    {-0.5, 0},  {-1.5, -2},   {-2.5, -2},  {33.333, 33},
               {15.625, 16}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {127.5, 128}, {128.5, 128}};
  // Only exact halves go to the even neighbour: 2.5 and 128.5 fall to 2 and 128, and 127.5 rises
  // to 128. Values such as 15.625 and 2.5001 round to the nearest integer.
  for (const auto& c : cases)
    EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
  // 1e300 lies far outside the 64-bit result.
  EXPECT_THROW(RoundHalfEven(1e300), EIntOverflow);
}

TEST(ByteFile, ReadsBytesAndStopsAtTheEnd) {
  TTempDir dir;
  const std::string path = dir.Write("t.KYP", std::vector<uint8_t>{1, 0xFF, 3, 4});
  TByteFile file(path);
  EXPECT_EQ(file.ReadByte(), 1);
  // The byte 0xFF reads as -1 when it is taken as signed.
  EXPECT_EQ(file.ReadSignedByte(), -1);
  uint8_t two[2];
  file.Read(two, 2);
  EXPECT_EQ(two[1], 4);
  EXPECT_TRUE(file.Eof());
  try {
    file.ReadByte();
    FAIL() << "read past the end";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "Read beyond end of file");
  }
}

TEST(ByteFile, ABlockLongerThanTheRestReadsNothing) {
  TTempDir dir;
  TByteFile file(dir.Write("t", std::vector<uint8_t>{1, 2, 3}));
  uint8_t block[4] = {9, 9, 9, 9};
  EXPECT_THROW(file.Read(block, 4), EInOutError);
  EXPECT_EQ(block[0], 9);
  // A short block fails before anything is copied: the buffer keeps its 9s and the position stays
  // at the start.
  EXPECT_EQ(file.Position(), 0u);
}

TEST(ByteFile, OpenErrorsHaveReadableTexts) {
  TTempDir dir;
  EXPECT_THROW(
      {
        try {
          TByteFile file(dir.Folder() + "missing.KYP");
        } catch (const EInOutError& e) {
          EXPECT_EQ(e.Message(), "File not found");
          throw;
        }
      },
      EInOutError);
  EXPECT_THROW(TByteFile file(dir.Folder()), EInOutError) << "a folder is not a file";
}

// A pipe, a device or a socket named like a data file is refused at once; a plain open of the pipe
// would wait for a writer for ever.
TEST(ByteFile, RefusesEverythingButRegularFilesAtOnce) {
  TTempDir dir;
  const TTimeLimit limit(30);
  for (const std::string& path :
       {dir.MakePipe("pipe.KYP"), dir.MakeSocket("socket.KYP"), std::string("/dev/null")}) {
    for (const bool text : {false, true}) {
      try {
        if (text)
          TTextFile file(path);
        else
          TByteFile file(path);
        ADD_FAILURE() << path << " was opened";
      } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "File access denied") << path;
      }
    }
  }
}

// Only what is read is read: a valid start followed by a terabyte (stored sparse) costs nothing more.
TEST(ByteFile, ReadsOnlyAsFarAsAsked) {
  TTempDir dir;
  std::vector<uint8_t> start(5000);
  for (std::size_t i = 0; i < start.size(); ++i)
    start[i] = static_cast<uint8_t>(i * 7);
  TByteFile file(dir.WriteSparse("big.KYP", start, uint64_t{1} << 40));
  EXPECT_EQ(file.Size(), uint64_t{1} << 40);
  std::vector<uint8_t> got(start.size() + 10);
  file.Read(got.data(), got.size()); // across the block boundary and past the stored bytes
  EXPECT_TRUE(std::equal(start.begin(), start.end(), got.begin()));
  // The ten bytes past the stored start lie in the hole of the sparse file, which reads as zeros.
  EXPECT_EQ(got.back(), 0);
  EXPECT_EQ(file.Position(), got.size());

  TTextFile text(dir.WriteSparse("big.txt", {'1', '2', '\r', '\n', '-', '3'}, uint64_t{1} << 40));
  // The text is 12, a CR LF line end and -3; ReadLn moves past the line end so that the second
  // number can be read.
  EXPECT_EQ(text.ReadInteger(), 12);
  text.ReadLn();
  EXPECT_EQ(text.ReadInteger(), -3);
}

TEST(Ticks, InstalledSourceReplacesTheClock) {
  uint32_t virtualNow = 1000;
  SetTickSource([&] { return virtualNow; });
  EXPECT_EQ(GetTickCount(), 1000u);
  virtualNow = 1030;
  EXPECT_EQ(GetTickCount(), 1030u);
  // An empty source clears the replacement, and a reading taken after a has reached a.
  SetTickSource({});
  const uint32_t a = GetTickCount();
  EXPECT_TRUE(TickReached(GetTickCount(), a));
}

TEST(Ticks, DeadlinesSurviveTheWrapOfTheCounter) {
  // The counter is taken as wrapping: from 0xFFFFFFF0 to 5 is 21 ticks forward, so that deadline
  // has passed, while 0xFFFFFFF0 is 21 ticks short of a deadline at 5.
  EXPECT_TRUE(TickReached(5, 0xFFFFFFF0u)) << "the counter wrapped after the deadline was set";
  EXPECT_FALSE(TickReached(0xFFFFFFF0u, 5)) << "a deadline just after the wrap is still ahead";
  EXPECT_TRUE(TickReached(100, 100));
  EXPECT_FALSE(TickReached(99, 100));
}

TEST(Random, StaysInsideItsRanges) {
  RandSeed(1);
  bool seenLow = false, seenHigh = false;
  for (int i = 0; i < 10000; ++i) {
    const double r = Random();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    const int32_t circle = RandomRange(1, 8);
    ASSERT_GE(circle, 1);
    ASSERT_LE(circle, 8);
    seenLow |= circle == 1;
    seenHigh |= circle == 8;
    ASSERT_LT(Random(3), 3);
  }
  // Ten thousand draws from seed 1 reach both ends, so RandomRange includes its upper bound of 8.
  EXPECT_TRUE(seenLow && seenHigh);
  // Random(0) gives 0 rather than failing.
  EXPECT_EQ(Random(0), 0);
}

TEST(Random, SameSeedSameSequence) {
  RandSeed(77);
  const double a = Random();
  RandSeed(77);
  EXPECT_EQ(Random(), a);
}

} // namespace
