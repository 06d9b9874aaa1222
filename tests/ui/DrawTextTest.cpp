/*
 * Tests the text helpers: accelerator marks in captions, and line wrapping measured with
 * GetTextExtent on a default font. The wrapping tests check three properties against the measured
 * widths. No line is too wide, no line could have taken the next word, and no word is lost or
 * changed.
 */
#include "platform/ui/DrawText.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Splits on any whitespace, so two texts compare word by word regardless of indent, line breaks or
// runs of spaces.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;)
    words.push_back(w);
  return words;
}

// An empty string counts as 0 wide without being measured.
int WidthOf(const TLogFont& font, const std::string& s) {
  return s.empty() ? 0 : GetTextExtent(font, s).Width;
}

} // namespace

TEST(DrawText, AcceleratorMarks) {
  // Underline is a byte offset into the stripped Text, or nullopt when no letter is marked. Key is
  // the upper-case marked letter, or 0. In "&&&x", the "&&" becomes a literal "&" and the third
  // "&" marks x, which lands at offset 1. In "Пов&торить", each Cyrillic letter takes two bytes in
  // UTF-8, so the marked letter is at offset 6.
  struct Case {
    std::string Caption;
    std::string Text;
    std::optional<std::size_t> Underline;
    char32_t Key;
  } cases[] = {
      {"&Open", "Open", 0, 'O'},
      {"Sho&w", "Show", 3, 'W'},
      {"to download new skins && puzzles!", "to download new skins & puzzles!", std::nullopt, 0},
      {"&&&x", "&x", 1, 'X'},
      {"trailing&", "trailing", std::nullopt, 0},
      {"&a &b", "a b", 0, 'A'},             // only the first mark counts
      {"Пов&торить", "Повторить", 6, U'Т'}, // the offset in bytes, the letter in upper case
      {"&ґанок", "ґанок", 0, U'Ґ'},
  };
  for (const Case& c : cases) {
    const TAccelText a = StripAccelerator(c.Caption);
    EXPECT_EQ(a.Text, c.Text) << c.Caption;
    EXPECT_EQ(a.Underline, c.Underline) << c.Caption;
    EXPECT_EQ(AcceleratorKey(c.Caption), c.Key) << c.Caption;
  }
}

TEST(DrawText, WrappedLinesFitKeepEveryWordAndAreFull) {
  const TLogFont font;
  const std::string text =
      "     The goal of game is the same as at Rubik cube. To solve the puzzle you should "
      "restore the initial order of colours by rotating the circles.";
  // Each width must give more than one line, so the full check runs at every width.
  for (int width : {60, 150, 300}) {
    const std::vector<std::string> lines = WrapText(font, text, width);
    ASSERT_GT(lines.size(), 1u) << width;
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(WidthOf(font, lines[i]), width) << lines[i];
      // Full: the next line's first word would not have fitted on this one.
      if (i + 1 < lines.size()) {
        // Adding a space and the first word of the next line must overflow the width; otherwise
        // the word belonged on this line.
        EXPECT_GT(WidthOf(font, lines[i] + " " + Words(lines[i + 1]).front()), width) << lines[i];
      }
      joined += lines[i] + " ";
    }
    EXPECT_EQ(Words(joined), Words(text));
    // The five leading spaces survive on the first line, although Words ignores them.
    EXPECT_EQ(lines.front().substr(0, 6), "     T") << "the paragraph's indent stays";
  }
}

TEST(DrawText, LineBreaksLongWordsAndNoWidth) {
  const TLogFont font;
  // Width 0 only splits at "\r\n" and "\n", keeping the empty line between two breaks.
  EXPECT_EQ(WrapText(font, "one\r\ntwo\n\nthree", 0), (std::vector<std::string>{"one", "two", "", "three"}));
  EXPECT_EQ(WrapText(font, "one two", 1000), (std::vector<std::string>{"one two"}));

  const std::string word = "abcdefghijklmnopqrstuvwxyz";
  // The 26-letter word has no spaces, so it must be cut inside. Joining the pieces without
  // separators must give the word back, which shows that no character was dropped or added.
  const int width = WidthOf(font, "abcdefgh");
  const std::vector<std::string> pieces = WrapText(font, word, width);
  ASSERT_GE(pieces.size(), 3u);
  std::string joined;
  for (const std::string& piece : pieces) {
    EXPECT_LE(WidthOf(font, piece), width);
    joined += piece;
  }
  EXPECT_EQ(joined, word);
}
