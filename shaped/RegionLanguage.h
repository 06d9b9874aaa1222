#pragma once
// The region language: a shape written as one drawing command a line, lines separated by a carriage
// return and a line feed, with integer value expressions over the measures of the window.
//
//   value  := term { ("+" | "-") term }          left to right
//   term   := factor { ("*" | "/") factor }      left to right; "/" cuts toward zero
//   factor := "(" value ")" | "-" factor | number | measure
//   number := decimal digits | "0X" hexadecimal digits    (never above 2147483647)
//   measure:= "X" | "C" | "Y" | "R" | "B" | "W" | "H"
//
// Nothing is skipped: a blank where a factor must start is a syntax error, and whatever follows a
// complete value is ignored. At most 256 parentheses and unary minus signs may be open at once.

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <string>
#include <vector>

// A region string that cannot be read. The message names the component and the line.
class ECannotTranslate : public Exception {
public:
  explicit ECannotTranslate(const std::string& message) : Exception(message) {}
};

// A region string that places, directly or through other named regions, a shape whose string is being
// built at that moment.
class EExtRgnCrossLink : public Exception {
public:
  explicit EExtRgnCrossLink(const std::string& message) : Exception(message) {}
};

// Where a line stands, for the messages: the component whose string is read and the line's number,
// counted from 1.
struct TLineRef {
  std::string Name;
  int Line = 1;

  // The message "<Name>, line<N>: <detail>" of a translation error.
  [[noreturn]] void Fail(const std::string& detail) const;
};

// The window measures a value can name, read at the moment the value is read.
class TWindowMeasureSource {
public:
  virtual ~TWindowMeasureSource() = default;
  // letter is one of "XCYRBWH".
  virtual int32_t WindowMeasure(char letter) const = 0;

  static bool IsMeasureLetter(char c);
};

// Reads one parameter text as a value. Positions in the messages count from 1 at the parameter's first
// character. Overflow and division by zero raise the run time's errors, which are no translation errors.
int32_t EvalParam(const std::string& param, const TWindowMeasureSource& measures, const TLineRef& where);

// The lines of a string: split at each carriage return + line feed pair and nowhere else.
std::vector<std::string> SplitRegionLines(const std::string& text);
// The texts between the commas of a parameter text (one more than there are commas).
std::vector<std::string> SplitAtCommas(const std::string& param);

// Whether a region string contains name anywhere, letter case aside. An empty name is contained nowhere.
bool RegionMentions(const std::string& text, const std::string& name);
// The string with every occurrence of oldName, letter case aside, replaced by newName; the search goes on
// after each inserted name, so a new name that contains the old one is not replaced again.
std::string ReplaceNameInRegion(const std::string& text, const std::string& oldName,
                                const std::string& newName);
