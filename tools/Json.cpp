/*
 * Writes JSON straight to the stream, with a stack of levels that records, for each open
 * container, whether it is an object, whether it has a member yet and whether it spans lines.
 * Every key and value first goes through BeforeValue, which writes the comma and line break the
 * enclosing level needs. A key sets FAfterKey, so that its value follows ": " on the same line.
 * Objects are always multiline; an array becomes multiline only when its first element is a
 * container.
 */
#include "tools/Json.h"

#include <cstdio>

TJsonWriter::~TJsonWriter() {
  FOut << '\n';
}

void TJsonWriter::NewLine(std::size_t depth) {
  FOut << '\n';
  for (std::size_t i = 0; i < depth; ++i)
    FOut << "  ";
}

void TJsonWriter::BeforeValue(bool container) {
  // The key already wrote the separator, so the value follows it directly.
  if (FAfterKey) {
    FAfterKey = false;
    return;
  }
  // A top-level value needs no separator.
  if (FLevels.empty()) return;
  TLevel& level = FLevels.back();
  if (!level.Empty) FOut << (level.Multiline ? "," : ", ");
  // Decided only at the first element: NumberArray of {3, 1, 2} gives "[3, 1, 2]", while an array
  // that opens with an object puts each element on its own line.
  if (container && level.Empty) level.Multiline = true;
  if (level.Multiline) NewLine(FLevels.size());
  level.Empty = false;
}

TJsonWriter& TJsonWriter::BeginObject() {
  BeforeValue(true);
  FOut << '{';
  // Object, Empty and Multiline are all true.
  FLevels.push_back({true, true, true});
  return *this;
}

TJsonWriter& TJsonWriter::EndObject() {
  const TLevel level = FLevels.back();
  FLevels.pop_back();
  // An object with no members prints "{}".
  if (!level.Empty) NewLine(FLevels.size());
  FOut << '}';
  return *this;
}

TJsonWriter& TJsonWriter::BeginArray() {
  BeforeValue(true);
  FOut << '[';
  FLevels.push_back({false});
  return *this;
}

TJsonWriter& TJsonWriter::EndArray() {
  const TLevel level = FLevels.back();
  FLevels.pop_back();
  // A single-line array closes in place; an empty array prints "[]".
  if (level.Multiline) NewLine(FLevels.size());
  FOut << ']';
  return *this;
}

TJsonWriter& TJsonWriter::Key(std::string_view name) {
  BeforeValue(false);
  WriteString(name);
  FOut << ": ";
  FAfterKey = true;
  return *this;
}

TJsonWriter& TJsonWriter::Value(int64_t number) {
  BeforeValue(false);
  FOut << number;
  return *this;
}

TJsonWriter& TJsonWriter::Value(bool flag) {
  BeforeValue(false);
  FOut << (flag ? "true" : "false");
  return *this;
}

TJsonWriter& TJsonWriter::Fixed(double number) {
  BeforeValue(false);
  char text[32];
  // For example, 1.5 prints as "1.500".
  std::snprintf(text, sizeof text, "%.3f", number);
  FOut << text;
  return *this;
}

TJsonWriter& TJsonWriter::Null() {
  BeforeValue(false);
  FOut << "null";
  return *this;
}

TJsonWriter& TJsonWriter::Value(std::string_view text) {
  BeforeValue(false);
  WriteString(text);
  return *this;
}

void TJsonWriter::WriteString(std::string_view text) {
  FOut << '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      FOut << '\\' << c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      FOut << escaped;
    } else {
      FOut << c;
    }
  }
  FOut << '"';
}
