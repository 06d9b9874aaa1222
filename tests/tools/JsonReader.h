/*
 * Parses by recursive descent over a borrowed string. ParseDocument reads one value and then
 * requires the end of the text. ParseValue picks its branch from the first character and recurses
 * for object members and array items. Every helper moves the single cursor FPos forward, and Fail
 * reports that cursor as a byte offset. The result is a TJsonValue tree whose accessors throw
 * rather than return defaults.
 */
#pragma once
// A strict JSON reader for checking kytool's output: the whole text must be one valid JSON value
// (RFC 8259), or ParseJson throws std::runtime_error saying where it stopped.

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

struct TJsonValue {
  // Only the fields that match Kind are filled; the others keep their defaults.
  enum class TKind { Null, Bool, Number, String, Array, Object } Kind = TKind::Null;
  bool Bool = false;
  double Number = 0;
  std::string String;
  std::vector<TJsonValue> Items;
  std::map<std::string, TJsonValue> Members;

  const TJsonValue& operator[](const std::string& key) const {
    const auto it = Members.find(key);
    // Throws both for a missing key and for a value that is not an object.
    if (Kind != TKind::Object || it == Members.end()) throw std::runtime_error("no member " + key);
    return it->second;
  }
  const TJsonValue& operator[](std::size_t index) const {
    if (Kind != TKind::Array || index >= Items.size())
      throw std::runtime_error("no item " + std::to_string(index));
    return Items[index];
  }
  int Int() const {
    if (Kind != TKind::Number) throw std::runtime_error("not a number");
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(Number);
  }
  // Every item must be a number. A parsed value that is not an array has no items, so it gives an
  // empty list.
  std::vector<int> Ints() const {
    std::vector<int> numbers;
    for (const TJsonValue& item : Items)
      numbers.push_back(item.Int());
    return numbers;
  }
};

class TJsonReader {
public:
  // Keeps a reference, so the text must outlive the reader. ParseJson's temporary reader ends
  // within the call.
  explicit TJsonReader(const std::string& text) : FText(text) {}

  TJsonValue ParseDocument() {
    TJsonValue value = ParseValue();
    SkipBlanks();
    if (FPos != FText.size()) Fail("text after the value");
    return value;
  }

private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("invalid JSON at " + std::to_string(FPos) + ": " + what);
  }
  void SkipBlanks() {
    while (FPos < FText.size() &&
           (FText[FPos] == ' ' || FText[FPos] == '\t' || FText[FPos] == '\n' || FText[FPos] == '\r'))
      ++FPos;
  }
  // Skips blanks before looking, so callers need not.
  bool Take(char c) {
    SkipBlanks();
    if (FPos < FText.size() && FText[FPos] == c) {
      ++FPos;
      return true;
    }
    return false;
  }
  void Expect(char c) {
    if (!Take(c)) Fail(std::string("expected ") + c);
  }
  bool TakeWord(const char* word) {
    const std::string w(word);
    if (FText.compare(FPos, w.size(), w) != 0) return false;
    FPos += w.size();
    return true;
  }

  TJsonValue ParseValue() {
    SkipBlanks();
    if (FPos >= FText.size()) Fail("no value");
    TJsonValue value;
    const char c = FText[FPos];
    if (c == '{') {
      value.Kind = TJsonValue::TKind::Object;
      ++FPos;
      // An object closed at once is empty. Otherwise members repeat for as long as a comma
      // follows.
      if (Take('}')) return value;
      do {
        // ParseString does not skip blanks itself.
        SkipBlanks();
        const std::string key = ParseString();
        Expect(':');
        // emplace leaves the first value in place and returns false for a repeated key, which is
        // then refused.
        if (!value.Members.emplace(key, ParseValue()).second) Fail("duplicate key " + key);
      } while (Take(','));
      Expect('}');
    } else if (c == '[') {
      value.Kind = TJsonValue::TKind::Array;
      ++FPos;
      if (Take(']')) return value;
      do
        value.Items.push_back(ParseValue());
      while (Take(','));
      Expect(']');
    } else if (c == '"') {
      value.Kind = TJsonValue::TKind::String;
      value.String = ParseString();
    } else if (TakeWord("true")) {
      value.Kind = TJsonValue::TKind::Bool;
      value.Bool = true;
    } else if (TakeWord("false")) {
      value.Kind = TJsonValue::TKind::Bool;
    } else if (TakeWord("null")) {
    } else {
      // Anything else must be a number. ParseNumber fails with "expected a value" when no digit
      // starts it.
      value.Kind = TJsonValue::TKind::Number;
      value.Number = ParseNumber();
    }
    return value;
  }

  std::string ParseString() {
    if (FPos >= FText.size() || FText[FPos] != '"') Fail("expected a string");
    ++FPos;
    std::string text;
    while (FPos < FText.size() && FText[FPos] != '"') {
      const unsigned char c = static_cast<unsigned char>(FText[FPos++]);
      // Raw bytes below 0x20 are refused. Bytes of 0x80 and above pass through unchanged.
      if (c < 0x20) Fail("control character in a string");
      if (c != '\\') {
        text.push_back(static_cast<char>(c));
        continue;
      }
      if (FPos >= FText.size()) Fail("escape at the end");
      const char e = FText[FPos++];
      if (e == 'u') {
        // Four characters must remain for the hex digits.
        if (FPos + 4 > FText.size()) Fail("short \\u escape");
        text.push_back(static_cast<char>(std::stoi(FText.substr(FPos, 4), nullptr, 16)));
        FPos += 4;
      } else if (std::string("\"\\/bfnrt").find(e) != std::string::npos) {
        text.push_back(e);
      } else {
        Fail("bad escape");
      }
    }
    if (FPos >= FText.size()) Fail("unterminated string");
    ++FPos;
    return text;
  }

  // Checks the JSON number grammar before converting: an optional minus, then a lone 0 or a run of
  // digits, then an optional fraction and exponent that each need a digit. For "012" it stops
  // after the 0, and ParseDocument then fails on the text after the value. "-1.5e+3" is taken
  // whole and gives -1500.
  double ParseNumber() {
    const std::size_t start = FPos;
    auto digits = [&] {
      const std::size_t from = FPos;
      while (FPos < FText.size() && FText[FPos] >= '0' && FText[FPos] <= '9')
        ++FPos;
      return FPos - from;
    };
    if (FPos < FText.size() && FText[FPos] == '-') ++FPos;
    if (FPos < FText.size() && FText[FPos] == '0')
      ++FPos;
    else if (digits() == 0)
      Fail("expected a value");
    if (FPos < FText.size() && FText[FPos] == '.') {
      ++FPos;
      if (digits() == 0) Fail("digits after the point");
    }
    if (FPos < FText.size() && (FText[FPos] == 'e' || FText[FPos] == 'E')) {
      ++FPos;
      if (FPos < FText.size() && (FText[FPos] == '+' || FText[FPos] == '-')) ++FPos;
      if (digits() == 0) Fail("digits in the exponent");
    }
    // stod sees only the slice the grammar accepted.
    return std::stod(FText.substr(start, FPos - start));
  }

  const std::string& FText;
  std::size_t FPos = 0;
};

inline TJsonValue ParseJson(const std::string& text) {
  return TJsonReader(text).ParseDocument();
}
