#pragma once
// Letter case of ASCII text, the same whatever the locale: names, keys and file extensions compare
// this way; other bytes stay as they are.

#include <string>

char UpperAscii(char c);
char LowerAscii(char c);
std::string UpperCaseAscii(std::string text);
std::string LowerCaseAscii(std::string text);
// Equal but for the letter case of ASCII letters.
bool SameTextAscii(const std::string& a, const std::string& b);
