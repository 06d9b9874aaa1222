#pragma once
// UTF-8 text a character at a time, and the upper case of the letters that captions underline.

#include <cstddef>
#include <string>

// The length in bytes of the character starting at text[at]: 1 for a byte that starts none, so a
// walk over broken text still moves on.
std::size_t Utf8Length(const std::string& text, std::size_t at);
// The character starting at text[at]; U+FFFD for a byte that starts none.
char32_t Utf8Char(const std::string& text, std::size_t at);
// A character as UTF-8; U+FFFD's bytes for a number that is no character.
std::string Utf8Text(char32_t c);
// The upper case of a Latin (ASCII) or Cyrillic letter; every other character as it is.
char32_t UpperLetter(char32_t c);
