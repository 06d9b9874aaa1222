#include "shaped/RegionLanguage.h"

#include "platform/rtl/Arith.h"
#include "platform/rtl/SplitText.h"

#include <cstring>
#include <limits>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Parentheses and unary minus signs open one level of the reader each. Real outlines use a handful;
// the bound keeps a crafted string from running the reader out of stack.
constexpr int MaxNesting = 256;

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads one value expression by recursive descent over the parameter text with one blank appended, so
// that reading always ends on a character that is no operator.
class TValueReader {
public:
  TValueReader(const std::string& param, const TWindowMeasureSource& measures, const TLineRef& where)
      : FText(UpperCaseAscii(param) + ' '), FMeasures(measures), FWhere(where) {}

  int32_t Value() {
    int32_t value = Term();
    while (Current() == '+' || Current() == '-') {
      const char op = Current();
      ++FPos;
      const int32_t right = Term();
      value = op == '+' ? CheckedAdd(value, right) : CheckedSub(value, right);
    }
    return value;
  }

private:
  // One open parenthesis or unary minus for as long as it is being read.
  class TNestingLevel {
  public:
    explicit TNestingLevel(TValueReader& reader) : FReader(reader) {
      if (++FReader.FDepth > MaxNesting)
        FReader.FWhere.Fail("Too deeply nested in position " + FReader.Position());
    }
    ~TNestingLevel() { --FReader.FDepth; }
    TNestingLevel(const TNestingLevel&) = delete;
    TNestingLevel& operator=(const TNestingLevel&) = delete;

  private:
    TValueReader& FReader;
  };

  // Beyond the appended blank there is nothing to read; answering a blank keeps every reader in bounds.
  char Current() const { return FPos < FText.size() ? FText[FPos] : ' '; }
  std::string Position() const { return std::to_string(FPos + 1); }

  int32_t Term() {
    int32_t value = Factor();
    while (Current() == '*' || Current() == '/') {
      const char op = Current();
      ++FPos;
      const int32_t right = Factor();
      value = op == '*' ? CheckedMul(value, right) : CheckedDiv(value, right);
    }
    return value;
  }

  int32_t Factor() {
    const char c = Current();
    if (c == '(') {
      const TNestingLevel level(*this);
      ++FPos;
      const int32_t value = Value();
      if (Current() != ')') FWhere.Fail("')' expected in position " + Position());
      ++FPos;
      return value;
    }
    if (c == '-') {
      const TNestingLevel level(*this);
      ++FPos;
      return CheckedNeg(Factor());
    }
    if (IsDigit(c)) return Number();
    if (TWindowMeasureSource::IsMeasureLetter(c)) {
      ++FPos;
      return FMeasures.WindowMeasure(c);
    }
    FWhere.Fail("Syntax error in position " + Position());
  }

  int32_t Number() {
    const bool hex = Current() == '0' && FPos + 2 < FText.size() && FText[FPos + 1] == 'X' &&
                     HexDigit(FText[FPos + 2]) >= 0;
    const int base = hex ? 16 : 10;
    if (hex) FPos += 2;
    int64_t value = 0;
    for (int digit; (digit = hex ? HexDigit(Current()) : (IsDigit(Current()) ? Current() - '0' : -1)) >= 0;) {
      value = value * base + digit;
      // Numbers are never negative and never wider than 32 bits; a longer one is an overflow.
      if (value > std::numeric_limits<int32_t>::max()) throw EIntOverflow();
      ++FPos;
    }
    return static_cast<int32_t>(value);
  }

  const std::string FText;
  size_t FPos = 0;
  int FDepth = 0;
  const TWindowMeasureSource& FMeasures;
  const TLineRef& FWhere;
};

} // namespace

void TLineRef::Fail(const std::string& detail) const {
  throw ECannotTranslate(Name + ", line" + std::to_string(Line) + ": " + detail);
}

bool TWindowMeasureSource::IsMeasureLetter(char c) {
  return c != '\0' && std::strchr("XCYRBWH", c) != nullptr;
}

int32_t EvalParam(const std::string& param, const TWindowMeasureSource& measures, const TLineRef& where) {
  return TValueReader(param, measures, where).Value();
}

std::vector<std::string> SplitRegionLines(const std::string& text) {
  return SplitText(text, "\r\n");
}

std::vector<std::string> SplitAtCommas(const std::string& param) {
  return SplitText(param, ",");
}

bool RegionMentions(const std::string& text, const std::string& name) {
  return !name.empty() && UpperCaseAscii(text).find(UpperCaseAscii(name)) != std::string::npos;
}

std::string ReplaceNameInRegion(const std::string& text, const std::string& oldName,
                                const std::string& newName) {
  if (oldName.empty()) return text;
  const std::string upperOld = UpperCaseAscii(oldName);
  std::string result = text;
  for (size_t pos = 0; (pos = UpperCaseAscii(result).find(upperOld, pos)) != std::string::npos;) {
    result.replace(pos, oldName.size(), newName);
    pos += newName.size();
  }
  return result;
}
