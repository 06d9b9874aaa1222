/*
 * Formats the main window's outline pieces from the layout table as region-language lines, each a
 * shape letter followed by left, top, right and bottom joined by commas. Sums and products are
 * written out as text, such as "4+56", and left for the region language to work out. A piece that
 * starts a new line carries its own leading CRLF.
 */
#include "shell/MainLayout.h"

namespace {

constexpr int B = WindowBorderWidth;
constexpr const char* NewLine = "\r\n";

std::string Text(int number) {
  return std::to_string(number);
}
const std::string& Text(const std::string& term) {
  return term;
}

// "a+b+c" and "a*b": sums and products left for the region language to work out, as the outline
// has always been written.
template <class First, class... Rest> std::string Sum(const First& first, const Rest&... rest) {
  std::string text = Text(first);
  ((text.append(1, '+').append(Text(rest))), ...);
  return text;
}
std::string Product(int a, int b) {
  return Text(a).append(1, '*').append(Text(b));
}

std::string Shape(char kind, const std::string& left, const std::string& top, const std::string& right,
                  const std::string& bottom) {
  std::string line(1, kind);
  line.append(left).append(1, ',').append(top).append(1, ',').append(right).append(1, ',').append(bottom);
  return line;
}

} // namespace

std::string OutlineHead() {
  // With B = 4, this gives "R0,0,328,56" and then "R4,4+56,4+80*4,4+56+35".
  return Shape('R', "0", "0", Text(TitleStripWidth), Text(TitleStripHeight)) + NewLine +
         Shape('R', Text(B), Sum(B, ButtonTop), Sum(B, Product(OutlineRowStep, OutlineRowSteps)),
               Sum(B, ButtonTop, ButtonRowHeight));
}

std::string IdleEllipseLine() {
  constexpr int inset = B + IdleEllipseInset;
  // With inset 6, this gives "E6+80,6+92,4+80+160-1,4+92+160-1". The ellipse starts two pixels
  // inside the animation's corner and ends one pixel short of its far edge.
  return NewLine + Shape('E', Sum(inset, IdleLeft), Sum(inset, ImageTop), Sum(B, IdleLeft, IdleSize) + "-1",
                         Sum(B, ImageTop, IdleSize) + "-1");
}

std::string CounterPanelLine() {
  // Unlike the other pieces, these are worked out here: "R324,60,536,95".
  return NewLine + Shape('R', Text(B + ButtonRowRight), Text(B + ButtonTop),
                         Text(B + CounterPanelLeft + CounterPanelWidth + CounterPanelMargin),
                         Text(B + ButtonTop + ButtonRowHeight));
}
