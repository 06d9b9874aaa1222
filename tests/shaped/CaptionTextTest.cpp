/*
 * Checks TCaptionText on shown forms. It covers keeping the angle within one turn, where turned
 * text starts in its box, and how AutoSize sizes the box from caption, font and angle. It also
 * checks that the drawn text fits the box uncut and that its colour follows the form's activation.
 * Title builds the shared labelled control at client (20, 20).
 */
#include "CaptionFixture.h"

namespace {

class CaptionTextTest : public CaptionTest {
protected:
  // "Yorvin" in bold Times New Roman of character height 29, as on the main window, at client (20, 20)
  // of a shown white form: screen (120, 70).
  TCaptionText& Title(TForm& form, int angle = 0) {
    TCaptionText& text = Make<TCaptionText>(form, "YorvinCaptionText");
    text.SetParent(&form);
    text.SetBounds(20, 20, 10, 10);
    text.Font().SetName("Times New Roman");
    text.Font().SetHeight(-29);
    text.Font().SetStyle(fsBold);
    text.SetActiveColor(kBlack);
    text.SetCaption("Yorvin");
    text.SetAngle(angle);
    Settle();
    return text;
  }
  // The unturned extent of the caption in its font, which is the reference for the expected sizes.
  TSize Extent(const TCaptionText& text) { return GetTextExtent(text.Font().LogFont(), text.Caption()); }
};

TEST_F(CaptionTextTest, TheAngleIsKeptInOneTurn) {
  TCaptionForm& form = ShownForm();
  TCaptionText& text = Make<TCaptionText>(form, "CaptionText1");
  // Angles are tenths of a degree reduced into 0..3599: -900 becomes 2700, 7300 becomes 7300 -
  // 7200 = 100, and -1 becomes 3599.
  const std::pair<int, int> cases[] = {{-900, 2700}, {3600, 0},    {7300, 100},
                                       {-1, 3599},   {3599, 3599}, {-7200, 0}};
  for (auto [given, kept] : cases) {
    text.SetAngle(given);
    EXPECT_EQ(text.Angle(), kept) << given;
  }
}

TEST_F(CaptionTextTest, TheTextStartsWhereItsTurnedBoxBeginsAtTheCorner) {
  struct Case {
    int Angle;
    TPoint Origin;
  };
  // A text of extent 100 x 20.
  const Case cases[] = {
      {0, {0, 0}},       {300, {0, 50}},   {900, {0, 100}}, {1200, {50, 97}},
      {1800, {100, 20}}, {2100, {97, 17}}, {2700, {20, 0}}, {3450, {5, 0}}, // 20 x sin 15 degrees
  };
  // For a 100 x 20 text the origin is the corner of the turned box where the text starts. At 300,
  // a 30-degree rise puts it 100 x sin 30 = 50 below the top; at 900 the text runs upward from the
  // bottom-left, hence (0, 100).
  for (const Case& c : cases)
    EXPECT_EQ(TCaptionText::TextOrigin(c.Angle, {100, 20}), c.Origin) << c.Angle;
  EXPECT_EQ(TCaptionText::TextOrigin(450, {100, 20}), (TPoint{0, 71})) << "halves go to the even neighbour";
}

TEST_F(CaptionTextTest, TheSizeFollowsTextFontAndAngleButNotTheColours) {
  TCaptionForm& form = ShownForm();
  TCaptionText& text = Title(form);
  const TSize flat = Extent(text);
  EXPECT_EQ(text.BoundsRect(), Bounds(20, 20, flat.Width, flat.Height));
  text.SetAngle(900);
  // A quarter turn swaps the box's width and height.
  EXPECT_EQ(text.BoundsRect(), Bounds(20, 20, flat.Height, flat.Width));
  text.SetAngle(0);
  text.SetActiveColor(kRed);
  text.SetInactiveColor(kBlue);
  EXPECT_EQ(text.Width(), flat.Width);
  text.SetCaption("Kel");
  EXPECT_EQ(text.Width(), Extent(text).Width);
  EXPECT_LT(text.Width(), flat.Width);
  text.Font().SetHeight(-40);
  EXPECT_EQ(text.Height(), Extent(text).Height);

  text.SetAutoSize(false);
  text.SetBounds(20, 20, 30, 12);
  text.SetCaption("Yorvin");
  text.SetAngle(300);
  EXPECT_EQ(text.BoundsRect(), Bounds(20, 20, 30, 12)) << "without AutoSize the bounds stay";
  text.SetAutoSize(true);
  EXPECT_NE(text.BoundsRect(), Bounds(20, 20, 30, 12));
}

TEST_F(CaptionTextTest, TheTurnedTextFillsItsBoxWithoutBeingCut) {
  TCaptionForm& form = ShownForm();
  TCaptionText& text = Title(form);
  for (int angle : {0, 300, 500, 900, 1350, 1800, 2250, 2700, 3450}) {
    text.SetAngle(angle);
    Settle();
    // Client bounds shifted by the form's screen position (100, 50) give the box on screen; ink is
    // sought within a 20-pixel margin around it.
    const TRect box = text.BoundsRect().Translated(100, 50);
    const TRect ink = InkBox({box.Left - 20, box.Top - 20, box.Right + 20, box.Bottom + 20}, kWhite);
    // The same words turned the same way, written in the middle of a large picture: nothing of them
    // may be missing from the fitted box.
    TBitmap whole = Solid(400, 400, kWhite);
    TCanvas canvas(whole);
    TLogFont font = text.Font().LogFont(angle);
    canvas.SetFont(font);
    canvas.SetTextColor(kBlack);
    canvas.SetBkMode(TBkMode::Transparent);
    canvas.TextOut(200, 200, text.Caption());
    int written = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 400; ++x)
        written += whole.GetPixel(x, y) == kBlack;
    // Equal black-pixel counts mean that no part of the text drawn freely on the large canvas is
    // clipped by the fitted box.
    EXPECT_EQ(CountPixels(box, kBlack), written) << angle;
    ASSERT_FALSE(ink.IsEmpty()) << angle;
    EXPECT_GE(ink.Left, box.Left) << angle;
    EXPECT_GE(ink.Top, box.Top) << angle;
    EXPECT_LE(ink.Right, box.Right) << angle;
    EXPECT_LE(ink.Bottom, box.Bottom) << angle;
    EXPECT_GT(ink.Width() * 2, box.Width()) << angle << ": the text fills its box";
    EXPECT_GT(ink.Height() * 2, box.Height()) << angle;
  }
}

TEST_F(CaptionTextTest, TheColourFollowsTheFormsActivation) {
  TCaptionForm& form = ShownForm();
  TCaptionText& text = Title(form, 3450);
  text.SetInactiveColor(kGreen);
  Settle();
  const TRect box = text.BoundsRect().Translated(100, 50);
  EXPECT_GT(CountPixels(box, kBlack), 0);
  OtherForm().Show();
  EXPECT_EQ(CountPixels(box, kBlack), 0) << "repainted at once";
  EXPECT_GT(CountPixels(box, kGreen), 0);
}

} // namespace
