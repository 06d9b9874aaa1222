/*
 * Caption accelerator handling and word wrapping, with widths measured in pixels through
 * GetTextExtent. StripAccelerator underlies key lookup, measuring and drawing of captions.
 * WrapText cuts text at line breaks and hands each paragraph to WrapParagraph. WrapParagraph packs
 * runs of blanks with the word after them and falls back to BreakWord for a word wider than the
 * line. FittingHeight lowers the font height one pixel at a time until the stripped caption fits.
 */
#include "platform/ui/DrawText.h"

#include "platform/rtl/SplitText.h"
#include "platform/rtl/Utf8.h"

#include <algorithm>
#include <cctype>

namespace {

int Width(const TLogFont& font, const std::string& text) {
  // Empty text measures 0 without a call to GetTextExtent.
  return text.empty() ? 0 : GetTextExtent(font, text).Width;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ')
    s.pop_back();
  return s;
}

// Splits a word too wide for the width between characters; the last piece is returned to go on with.
std::string BreakWord(const TLogFont& font, const std::string& word, int width,
                      std::vector<std::string>& lines) {
  std::string piece;
  for (std::size_t i = 0; i < word.size();) {
    // Steps whole UTF-8 characters, so no piece ends inside a multibyte character.
    const std::size_t n = Utf8Length(word, i);
    const std::string next = piece + word.substr(i, n);
    // A piece always keeps at least one character, even one wider than the width, so the loop
    // always moves on.
    if (!piece.empty() && Width(font, next) > width) {
      lines.push_back(piece);
      piece = word.substr(i, n);
    } else {
      piece = next;
    }
    i += n;
  }
  return piece;
}

void WrapParagraph(const TLogFont& font, const std::string& text, int width,
                   std::vector<std::string>& lines) {
  std::string line;
  bool lineHasWord = false;
  std::size_t i = 0;
  while (i < text.size()) {
    // The next run of blanks and the word after it go on the line together.
    std::size_t j = i;
    while (j < text.size() && text[j] == ' ')
      ++j;
    std::size_t k = j;
    while (k < text.size() && text[k] != ' ')
      ++k;
    const std::string blanks = text.substr(i, j - i);
    const std::string word = text.substr(j, k - j);
    i = k;
    // A line breaks only once it holds a word; the blanks before the moved word are dropped. E.g.
    // width 50, "ab" on the line and " cd" measuring 60: "ab" is pushed and "cd" starts the next
    // line.
    if (lineHasWord && !word.empty() && Width(font, line + blanks + word) > width) {
      lines.push_back(TrimRight(line));
      line.clear();
      lineHasWord = false;
    } else {
      line += blanks;
    }
    if (word.empty()) continue;
    // Here the word is too wide even on a fresh line (with any leading blanks), so it is split;
    // its last piece becomes the open line.
    if (Width(font, line + word) > width)
      line = BreakWord(font, line + word, width, lines);
    else
      line += word;
    lineHasWord = true;
  }
  // An empty paragraph still gives one empty line; a paragraph of blanks only keeps them.
  lines.push_back(lineHasWord ? TrimRight(line) : line);
}

} // namespace

TAccelText StripAccelerator(const std::string& caption) {
  TAccelText result;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      result.Text += caption[i];
      continue;
    }
    // A lone "&" at the end is dropped.
    if (i + 1 >= caption.size()) break;
    if (caption[i + 1] == '&') {
      result.Text += '&';
      ++i;
    } else if (!result.Underline) {
      result.Underline = result.Text.size();
    }
  }
  return result;
}

char32_t AcceleratorKey(const std::string& caption) {
  const TAccelText a = StripAccelerator(caption);
  if (!a.Underline) return 0;
  return UpperLetter(Utf8Char(a.Text, *a.Underline));
}

TSize AccelTextExtent(const TCanvas& canvas, const std::string& caption) {
  return canvas.TextExtent(StripAccelerator(caption).Text);
}

void DrawAccelText(TCanvas& canvas, int x, int y, const std::string& caption) {
  const TAccelText a = StripAccelerator(caption);
  canvas.TextOut(x, y, a.Text);
  if (!a.Underline) return;
  const std::size_t at = *a.Underline;
  const int left = canvas.TextExtent(a.Text.substr(0, at)).Width;
  const int right = canvas.TextExtent(a.Text.substr(0, at + Utf8Length(a.Text, at))).Width;
  // The underline runs one pixel below the ascent line.
  const int baseline = y + GetTextMetrics(canvas.Font()).Ascent + 1;
  canvas.DrawLine({x + left, baseline}, {x + right, baseline}, canvas.TextColor());
}

int FittingHeight(const TLogFont& font, const std::string& caption, int width, int minHeight) {
  const std::string shown = StripAccelerator(caption).Text;
  TLogFont sized = font;
  int height =
      font.Height < 0 ? -font.Height : GetTextMetrics(font).Height - GetTextMetrics(font).InternalLeading;
  // E.g. height 12, minHeight 9: 12, 11 and 10 are measured; if none fits, the loop stops at 9
  // without measuring it.
  for (; height > minHeight; --height) {
    sized.Height = -height;
    if (Width(sized, shown) <= width) break;
  }
  // Keeps minHeight when the font's own height is below it.
  return std::max(height, minHeight);
}

std::vector<std::string> WrapText(const TLogFont& font, const std::string& text, int width) {
  std::vector<std::string> lines;
  for (std::string paragraph : SplitText(text, "\n")) {
    // Drops the "\r" of a "\r\n" break.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    if (width <= 0)
      lines.push_back(paragraph);
    else
      WrapParagraph(font, paragraph, width, lines);
  }
  return lines;
}
