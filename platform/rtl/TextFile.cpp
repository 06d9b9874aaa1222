/*
 * Reads integers from a TByteFile a byte at a time with Peek and ReadByte. ReadInteger skips
 * blanks, gathers one word and hands it to ParseInteger, which callers may also use on their own
 * words. Eof treats code 26 as the end, so every loop here stops there too.
 */
#include "platform/rtl/TextFile.h"

#include "platform/rtl/Exceptions.h"

namespace {

constexpr int EndOfFileMark = 26;
constexpr std::size_t MaxNumberLength = 32;

int DigitValue(char c, int radix) {
  int value = -1;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  // A digit at or past the radix, such as 'a' in decimal, gives -1 like any other character.
  return value < radix ? value : -1;
}

} // namespace

TTextFile::TTextFile(const std::string& fileName) : FFile(fileName) {}

TTextFile TTextFile::FromText(std::string text) {
  return TTextFile(TByteFile::FromBytes(std::vector<uint8_t>(text.begin(), text.end())));
}

bool TTextFile::Eof() const {
  const int c = FFile.Peek();
  return c < 0 || c == EndOfFileMark;
}

std::optional<int32_t> TTextFile::ParseInteger(const std::string& word) {
  std::size_t i = 0;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';

  int radix = 10;
  if (i < word.size() && word[i] == '$') {
    radix = 16;
    ++i;
  } else if (i + 1 < word.size() && word[i] == '0' && (word[i + 1] == 'x' || word[i + 1] == 'X')) {
    radix = 16;
    i += 2;
  }
  if (i >= word.size()) return std::nullopt;

  // At most 32 characters, so a 64-bit accumulator can hold every valid value; stop early when too big.
  uint64_t magnitude = 0;
  for (; i < word.size(); ++i) {
    const int digit = DigitValue(word[i], radix);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * static_cast<uint64_t>(radix) + static_cast<uint64_t>(digit);
    // Checked after every digit, so the next multiplication by at most 16 cannot overflow 64 bits.
    if (magnitude > 0xFFFFFFFFull) return std::nullopt;
  }

  if (radix == 16) {
    // Hexadecimal fills 32 bits, so values above $7FFFFFFF stand for negative numbers.
    const uint32_t bits = static_cast<uint32_t>(magnitude);
    // The minus applies to the 32 bits: "-$1" gives $FFFFFFFF, which reads as -1.
    const uint32_t value = negative ? 0u - bits : bits;
    return static_cast<int32_t>(value);
  }
  const int64_t value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  // "-2147483648" fits, while "4294967295" passes the digit loop but fails here.
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

int32_t TTextFile::ReadInteger() {
  while (!Eof() && FFile.Peek() <= ' ')
    FFile.ReadByte();
  // Only blanks up to the end, or nothing at all, read as 0 without an error.
  if (Eof()) return 0;

  std::string word;
  while (!Eof() && FFile.Peek() > ' ' && word.size() < MaxNumberLength)
    word.push_back(static_cast<char>(FFile.ReadByte()));

  const std::optional<int32_t> value = ParseInteger(word);
  if (!value) throw EInOutError(EInOutError::InvalidNumericInput);
  return *value;
}

void TTextFile::ReadLn() {
  while (!Eof()) {
    // A line feed alone is consumed like any other byte and does not end the line.
    if (FFile.ReadByte() == '\r') {
      if (FFile.Peek() == '\n') FFile.ReadByte();
      return;
    }
  }
}
