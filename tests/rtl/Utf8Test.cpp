#include "platform/rtl/Utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, CharactersRoundTripAndBrokenBytesAreReplacedOneByOne) {
  for (char32_t c : {U'A', U'ж', U'€', U'𝄞'}) {
    const std::string text = Utf8Text(c);
    EXPECT_EQ(Utf8Char(text, 0), c);
    EXPECT_EQ(Utf8Length(text, 0), text.size());
  }
  struct Case {
    std::string Text;
    std::size_t Length;
  } broken[] = {
      {"\xD0", 1}, // cut short at the end
      {"\xD0"
       "A",
       1},                     // a lead byte without its follower
      {"\x80", 1},             // a follower alone
      {"\xC0\xAF", 1},         // an overlong slash
      {"\xED\xA0\x80", 3},     // a surrogate: a whole sequence, but no character
      {"\xF5\x80\x80\x80", 1}, // past the last character
  };
  for (const Case& c : broken) {
    EXPECT_EQ(Utf8Char(c.Text, 0), U'\uFFFD') << c.Text;
    EXPECT_EQ(Utf8Length(c.Text, 0), c.Length) << c.Text;
  }
  EXPECT_EQ(Utf8Text(0xD800), "\uFFFD");
}

TEST(Utf8, UpperLetterCoversLatinAndCyrillicAndLeavesTheRest) {
  const std::pair<char32_t, char32_t> cases[] = {
      {U'a', U'A'}, {U'Z', U'Z'}, {U'я', U'Я'}, {U'ё', U'Ё'}, {U'і', U'І'},   {U'ї', U'Ї'},
      {U'ґ', U'Ґ'}, {U'Ґ', U'Ґ'}, {U'7', U'7'}, {U'ß', U'ß'}, {U'開', U'開'},
  };
  for (const auto& [letter, upper] : cases)
    EXPECT_EQ(UpperLetter(letter), upper) << static_cast<uint32_t>(letter);
}
