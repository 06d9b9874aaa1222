/*
 * Tests for labels and memos on a grey recording form at 100,100, size 300 x 200. LabelTest adds
 * transparent labels 200 wide and 20 high at x 10, one per call, at the given top. It then
 * compares screen pixels through ScreenBox, Pixels and InkBox. The memo test checks how the memo
 * wraps its lines, how its text stays inside the box, and that Enter and Tab pass to the form.
 */
#include "ControlsFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/Memo.h"

#include <set>

namespace {

constexpr TColor kFormColor = RGB(200, 200, 200);

} // namespace

class LabelTest : public ControlsTest {
protected:
  LabelTest() : Form(Application->CreateForm<TRecordingForm>(kFormColor)) {
    Form.SetBounds(100, 100, 300, 200);
  }
  TLabel& AddLabel(const std::string& caption, int top) {
    TLabel& label = MakeComponent<TLabel>(&Form);
    label.SetCaption(caption);
    label.SetBounds(10, top, 200, 20);
    label.SetTransparent(true);
    label.SetParent(&Form);
    return label;
  }
  // Moves the label's bounds from the form's coordinates to the screen by the form's 100,100
  // position.
  TRect ScreenBox(const TLabel& label) { return label.BoundsRect().Translated(100, 100); }
  void ShowForm() {
    Form.Show();
    Application->ProcessMessages();
  }
  TRecordingForm& Form;
};

TEST_F(LabelTest, AmpersandsDrawAsTheCaptionMeans) {
  // The four labels are 30 pixels apart, so their boxes do not overlap. letterA gives the extent
  // of the ink of "A" alone.
  TLabel& doubled = AddLabel("A&&B", 10);
  TLabel& literal = AddLabel("A&B", 40);
  literal.SetShowAccelChar(false);
  TLabel& marked = AddLabel("A&B", 70);
  TLabel& plain = AddLabel("AB", 100);
  TLabel& letterA = AddLabel("A", 130);
  ShowForm();

  // "&&" draws exactly what a caption holding one literal "&" draws.
  EXPECT_EQ(Pixels(ScreenBox(doubled)), Pixels(ScreenBox(literal)));

  // A single "&" is not drawn but underlines the next character: "A&B" differs from "AB" in one
  // row only, and there only below the B.
  const std::vector<TColor> withMark = Pixels(ScreenBox(marked));
  // Pixels returns the pixels row after row, so both vectors share the layout of the 200 × 20 box.
  const std::vector<TColor> without = Pixels(ScreenBox(plain));
  const int width = marked.Width();
  std::set<int> rows;
  int firstColumn = width;
  for (std::size_t i = 0; i < withMark.size(); ++i)
    if (withMark[i] != without[i]) {
      // Index i lies in row i / width and column i % width. For example, 1250 is row 6, column 50.
      rows.insert(static_cast<int>(i) / width);
      firstColumn = std::min(firstColumn, static_cast<int>(i) % width);
    }
  EXPECT_EQ(rows.size(), 1u);
  const TRect a = InkBox(ScreenBox(letterA), kFormColor);
  // The first changed column must start no more than one pixel inside the right edge of the A's
  // ink, measured from the label's left.
  EXPECT_GE(firstColumn, a.Right - ScreenBox(letterA).Left - 1) << "the A is not underlined";
}

TEST_F(LabelTest, AlignmentTransparencyColourAndClick) {
  TLabel& centred = AddLabel("Version 1.0", 10);
  centred.SetAlignment(TAlignment::taCenter);
  TLabel& filled = AddLabel("Mail to:", 40);
  filled.SetTransparent(false);
  filled.SetColor(kYellow);
  TLabel& link = AddLabel("someone@example.org", 70);
  link.Font().SetColor(clHighlight);
  link.Font().SetStyle(fsUnderline);
  link.SetCursor(crHandPoint);
  int clicks = 0;
  link.OnClick = [&](TObject*) { ++clicks; };
  ShowForm();

  const TRect box = ScreenBox(centred);
  const TRect ink = InkBox(box, kFormColor);
  // The blank margins left and right of the ink may differ by at most 2 pixels.
  EXPECT_NEAR(ink.Left - box.Left, box.Right - ink.Right, 2) << "centred in the label's width";

  // A label that is not transparent fills its bounds with its colour; a transparent one leaves the
  // form's colour around its text.
  EXPECT_EQ(ScreenPixel(100 + 10 + 199, 100 + 40 + 19), kYellow);
  // The bottom-right pixel of the centred label's box is clear of its text and shows the form's
  // colour, unlike the same pixel of the filled label just checked.
  EXPECT_EQ(ScreenPixel(100 + 10 + 199, 100 + 10 + 19), kFormColor);
  // The link's text is in its font colour.
  const std::vector<TColor> linkPixels = Pixels(ScreenBox(link));
  // The system colour is turned into RGB before searching the screen pixels for it.
  EXPECT_NE(std::find(linkPixels.begin(), linkPixels.end(), ColorToRGB(clHighlight)), linkPixels.end());

  // ClickOn presses and releases at the centre of the label, converted to screen coordinates.
  ClickOn(link);
  Application->ProcessMessages();
  EXPECT_EQ(clicks, 1);
}

TEST_F(LabelTest, FollowsTheFormsFontUntilGivenItsOwn) {
  Form.Font().SetHeight(-20);
  // The label is created after the form's font is set, and takes the form's height of -20.
  TLabel& label = AddLabel("x", 10);
  EXPECT_EQ(label.Font().Height(), -20);
  label.Font().SetHeight(-13);
  // Once the label has its own height, changes to the form's font no longer reach it.
  Form.Font().SetHeight(-30);
  EXPECT_EQ(label.Font().Height(), -13);
}

class MemoTest : public ControlsTest {};

TEST_F(MemoTest, WrapsWithinItsBoxAndNeverTakesTheKeys) {
  auto& form = Application->CreateForm<TRecordingForm>(kFormColor);
  form.SetBounds(100, 100, 300, 200);
  auto& memo = MakeComponent<TMemo>(&form);
  memo.SetBounds(10, 10, 150, 100);
  memo.SetParent(&form);
  memo.SetLines(
      {"     How to play: move the mouse cursor to the center of the circle and click.", "Second line."});
  std::vector<WPARAM> keysAtForm;
  form.OnKeyDown = [&](TObject*, WPARAM& key, TShiftState) { keysAtForm.push_back(key); };
  form.Show();
  Application->ProcessMessages();

  // The indented first line must wrap within the 150-pixel box, so more than two lines are
  // displayed.
  const std::vector<std::string> shown = memo.DisplayLines();
  ASSERT_GT(shown.size(), 2u);
  EXPECT_EQ(shown.back(), "Second line.");
  // Each display line must fit within the client width less the inset on both sides. An empty line
  // is measured as a single space.
  for (const std::string& line : shown)
    EXPECT_LE(GetTextExtent(memo.Font().LogFont(), line.empty() ? " " : line).Width,
              memo.ClientWidth() - 2 * TMemo::TextInset)
        << line;
  // The text stays inside the box: the memo's colour reaches its right edge below the edge frame.
  const TRect inside = {100 + 10 + 2, 100 + 10 + 2, 100 + 10 + 148, 100 + 10 + 98};
  // The inside rectangle is the memo's bounds shrunk by 2 pixels on each side.
  EXPECT_FALSE(InkBox(inside, ColorToRGB(clWindow)).IsEmpty());
  // This is a pixel near the right edge, half-way down. It must still show the window colour,
  // which means the text did not run past the box.
  EXPECT_EQ(ScreenPixel(100 + 10 + 147, 100 + 10 + 50), ColorToRGB(clWindow));

  ClickOn(memo);
  Desktop->KeyDown(VK_RETURN);
  Desktop->KeyDown(VK_TAB);
  Application->ProcessMessages();
  // After the click, the memo still does not hold the focus.
  EXPECT_FALSE(memo.Focused());
  // The two keys reach the form's OnKeyDown, in the order they were pressed.
  EXPECT_EQ(keysAtForm, (std::vector<WPARAM>{VK_RETURN, VK_TAB}));
}
