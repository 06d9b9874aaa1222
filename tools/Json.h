#pragma once
// A small JSON writer for kytool's reports. Members of an object go on lines of their own; an array of
// plain values stays on one line, an array of objects or arrays puts each on its own line.

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

class TJsonWriter {
public:
  explicit TJsonWriter(std::ostream& out) : FOut(out) {}
  // Ends the document with a line feed; every container must be closed by then.
  ~TJsonWriter();

  TJsonWriter& BeginObject();
  TJsonWriter& EndObject();
  TJsonWriter& BeginArray();
  TJsonWriter& EndArray();
  // Names the next value of the object being written.
  TJsonWriter& Key(std::string_view name);

  TJsonWriter& Value(int64_t number);
  TJsonWriter& Value(int number) { return Value(static_cast<int64_t>(number)); }
  TJsonWriter& Value(bool flag);
  TJsonWriter& Value(std::string_view text);
  TJsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
  // A number with three decimals, for measured times.
  TJsonWriter& Fixed(double number);
  TJsonWriter& Null();

  // An array of numbers from any range of integers.
  template <typename TRange> TJsonWriter& NumberArray(const TRange& numbers) {
    BeginArray();
    for (const auto& number : numbers)
      Value(static_cast<int64_t>(number));
    return EndArray();
  }

private:
  struct TLevel {
    bool Object;
    bool Empty = true;
    bool Multiline = false;
  };

  // Writes what goes before a value: a comma, and for object members and nested containers a line.
  void BeforeValue(bool container);
  void NewLine(std::size_t depth);
  void WriteString(std::string_view text);

  std::ostream& FOut;
  std::vector<TLevel> FLevels;
  bool FAfterKey = false;
};
