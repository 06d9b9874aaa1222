/*
 * Decodes and encodes UTF-8 without exceptions. Utf8Length decides how many bytes a character
 * takes, Utf8Char builds its code point from them and rejects anything that is no character, and
 * Utf8Text goes the other way. Invalid input always becomes U+FFFD.
 */
#include "platform/rtl/Utf8.h"

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsCharacter(char32_t c) {
  return c <= 0x10FFFF && !(c >= 0xD800 && c < 0xE000);
}

} // namespace

std::size_t Utf8Length(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // 0xC0 and 0xC1 could start only overlong two-byte forms, and 0xF5 and above only numbers past
  // U+10FFFF, so they count as one-byte non-starters, like continuation bytes.
  const std::size_t n = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
  for (std::size_t k = 1; k < n; ++k)
    if (at + k >= text.size() || (static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 1;
  return n;
}

char32_t Utf8Char(const std::string& text, std::size_t at) {
  const std::size_t n = Utf8Length(text, at);
  const auto lead = static_cast<unsigned char>(text[at]);
  if (n == 1) return lead < 0x80 ? lead : Replacement;
  char32_t c = lead & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (std::size_t k = 1; k < n; ++k)
    c = (c << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
  // An overlong form, a surrogate or a number past the last character is no character.
  const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
  return c >= least && IsCharacter(c) ? c : Replacement;
}

std::string Utf8Text(char32_t c) {
  if (!IsCharacter(c)) c = Replacement;
  std::string text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC becomes E2 82 AC.
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

char32_t UpperLetter(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
  if (c >= 0x430 && c <= 0x44F) return c - 0x20; // а .. я
  if (c >= 0x450 && c <= 0x45F) return c - 0x50; // ѐ .. џ
  // The Cyrillic letters past them come in pairs, the capital first (Ukrainian ґ among them).
  if (((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) && c % 2 == 1) return c - 1;
  return c;
}
