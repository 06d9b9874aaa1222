#pragma once
// A text file read number by number, following the run time's rules for reading integers from text:
//  - before a number every character with a code of 32 or less is skipped (blanks, tabs, line ends);
//  - the number runs to the next such character, and at most 32 characters are taken (the rest of a
//    longer word is left for the next read);
//  - a number is an optionally signed decimal, or hexadecimal after "$" or "0x"; a decimal must fit a
//    signed 32-bit integer and a hexadecimal 32 bits ("$FFFFFFFF" is -1); anything else raises
//    "Invalid numeric input";
//  - at the end of the file, or at a character with code 26, a number reads as 0 without an error;
//  - ReadLn skips up to and including the next carriage return and a line feed directly after it; a
//    line feed alone ends nothing.

#include "platform/rtl/ByteFile.h"

#include <cstdint>
#include <optional>
#include <string>

class TTextFile {
public:
  // Opens the named file; the same errors as TByteFile, which reads only as far as the numbers go.
  explicit TTextFile(const std::string& fileName);
  // Reads from text already in memory (tests, fuzzers).
  static TTextFile FromText(std::string text);

  int32_t ReadInteger();
  void ReadLn();
  // True at the end of the data or at a character with code 26.
  bool Eof() const;

  // Parses one word as the reader would; no value when the word is not a valid number.
  static std::optional<int32_t> ParseInteger(const std::string& word);

private:
  explicit TTextFile(TByteFile file) : FFile(std::move(file)) {}

  TByteFile FFile;
};
