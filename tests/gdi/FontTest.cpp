/*
 * Checks how a TLogFont resolves to a font file, its metrics and extents, how TFont reports
 * changes and builds a TLogFont, and the regions TextOutlineRegion makes from text. The metric
 * checks compare sums and ratios rather than fixed pixel counts, so they hold for whichever file
 * ResolvedFontFile picks. The outline checks change one font field at a time and compare the
 * regions through Diff combinations and bounding boxes measured against GetTextExtent.
 */
#include "platform/gdi/Font.h"

#include "platform/gdi/TextOutline.h"

#include <gtest/gtest.h>

namespace {

// Builds a bold serif TLogFont by default; escapement is in tenths of a degree, so 900 below is a
// quarter turn and 1800 a half turn.
TLogFont Times(int height, int escapement = 0, int weight = FW_BOLD) {
  TLogFont f;
  f.FaceName = "Times New Roman";
  f.Height = height;
  f.Escapement = escapement;
  f.Weight = weight;
  return f;
}

TEST(Font, FaceNamesResolveToInstalledFaces) {
  TLogFont f;
  f.FaceName = "Times New Roman";
  EXPECT_NE(ResolvedFontFile(f).find("LiberationSerif"), std::string::npos) << ResolvedFontFile(f);
  f.Weight = FW_BOLD;
  EXPECT_NE(ResolvedFontFile(f).find("LiberationSerif-Bold"), std::string::npos) << ResolvedFontFile(f);
  f.FaceName = "MS Sans Serif";
  f.Weight = FW_NORMAL;
  EXPECT_NE(ResolvedFontFile(f).find("Sans"), std::string::npos) << ResolvedFontFile(f);
  // An unknown face must still resolve to a sans file, and text in it must measure wider than
  // zero.
  f.FaceName = "No Such Face At All";
  EXPECT_NE(ResolvedFontFile(f).find("Sans"), std::string::npos) << ResolvedFontFile(f);
  EXPECT_GT(GetTextExtent(f, "Kel").Width, 0); // a missing face still draws
}

TEST(Font, HeightsAndExtents) {
  // Below 0: the character height; the cell adds the internal leading.
  const TTextMetric m = GetTextMetrics(Times(-29));
  // A height of -29 asks for 29-pixel characters, so the cell must exceed 29 but stay under 29 * 5
  // / 4 = 36, and the internal leading is exactly the extra.
  EXPECT_EQ(m.Ascent + m.Descent, m.Height);
  EXPECT_GT(m.Height, 29);
  EXPECT_LT(m.Height, 29 * 5 / 4);
  EXPECT_EQ(m.InternalLeading, m.Height - 29);
  // Above 0: the cell height itself.
  EXPECT_EQ(GetTextMetrics(Times(30)).Height, 30);

  const TLogFont f = Times(-29);
  const TSize kel = GetTextExtent(f, "Kel");
  EXPECT_EQ(kel.Height, m.Height);
  EXPECT_EQ(GetTextExtent(f, "").Width, 0);
  EXPECT_EQ(GetTextExtent(f, "").Height, m.Height);
  // Extents add up character by character, and do not depend on the escapement.
  EXPECT_EQ(GetTextExtent(f, "Ke").Width + GetTextExtent(f, "l").Width, kel.Width);
  EXPECT_EQ(GetTextExtent(Times(-29, 900), "Kel"), kel);
  // At the same height, bold must measure wider than normal weight.
  EXPECT_GT(kel.Width, GetTextExtent(Times(-29, 0, FW_NORMAL), "Kel").Width);
}

TEST(Font, ObjectNotifiesChanges) {
  TFont font;
  EXPECT_EQ(font.Name(), "MS Sans Serif");
  // The default -11 with size 8 fits points × 96 / 72 rounded (8 → 10.67 → 11), as does the later
  // SetSize(22) giving 29.33 → -29.
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Size(), 8);
  int changes = 0;
  font.OnChange = [&] { ++changes; };
  font.SetHeight(-11); // unchanged: no notice
  EXPECT_EQ(changes, 0);
  font.SetName("Times New Roman");
  font.SetStyle(fsBold | fsItalic);
  font.SetSize(22);
  EXPECT_EQ(font.Height(), -29);
  // Name, style and size each notify once, so the count is three, and SetSize also recomputes
  // Height.
  EXPECT_EQ(changes, 3);

  TFont other;
  other.SetColor(clRed);
  // Assign adds one notice even though it copies several attributes.
  font.Assign(other);
  EXPECT_EQ(changes, 4);
  EXPECT_TRUE(font.SameAttributes(other));
  const TFont copy(font);
  EXPECT_FALSE(copy.OnChange); // a copy does not call the original's listener

  font.SetStyle(fsBold | fsUnderline);
  // The argument of LogFont is the escapement; the style flags become weight, underline and
  // italic.
  const TLogFont lf = font.LogFont(300);
  EXPECT_EQ(lf.Weight, FW_BOLD);
  EXPECT_TRUE(lf.Underline);
  EXPECT_FALSE(lf.Italic);
  EXPECT_EQ(lf.Escapement, 300);
  // A second argument overrides the weight the style would give: 900 here despite fsBold.
  EXPECT_EQ(font.LogFont(0, 900).Weight, 900);
}

TEST(TextOutline, EmptyTextAndBlankText) {
  // Empty text gives no region in either mode; blank text gives none when transparent, but the
  // full extent box when opaque.
  EXPECT_FALSE(TextOutlineRegion("", Times(-29), TBkMode::Opaque));
  EXPECT_FALSE(TextOutlineRegion("   ", Times(-29), TBkMode::Transparent));
  const TSize extent = GetTextExtent(Times(-29), "   ");
  const auto box = TextOutlineRegion("   ", Times(-29), TBkMode::Opaque);
  ASSERT_TRUE(box);
  EXPECT_EQ(*box, TRegion::Rect(0, 0, extent.Width, extent.Height));
}

TEST(TextOutline, GlyphsLieInTheTextBoxAndOpaqueAddsIt) {
  const TLogFont f = Times(-75);
  const TSize extent = GetTextExtent(f, "Congratulation!");
  const auto glyphs = TextOutlineRegion("Congratulation!", f, TBkMode::Transparent);
  const auto opaque = TextOutlineRegion("Congratulation!", f, TBkMode::Opaque);
  ASSERT_TRUE(glyphs && opaque);
  const TRect box = glyphs->BoundingBox();
  EXPECT_GE(box.Left, 0);
  EXPECT_GE(box.Top, 0);
  EXPECT_LE(box.Right, extent.Width + 2);
  EXPECT_LE(box.Bottom, extent.Height + 1); // a hinted descender may reach one pixel lower
  EXPECT_GT(box.Width(), extent.Width * 9 / 10);
  // An empty glyphs-minus-opaque means every glyph pixel lies inside the opaque region; the next
  // check puts the whole extent box inside it too.
  EXPECT_TRUE(TRegion::Combine(*glyphs, *opaque, TCombineMode::Diff).IsEmpty());
  EXPECT_TRUE(TRegion::Combine(TRegion::Rect(0, 0, extent.Width, extent.Height), *opaque, TCombineMode::Diff)
                  .IsEmpty());
  // The letters have holes: the opaque box is more than the glyphs.
  EXPECT_FALSE(*glyphs == *opaque);
}

TEST(TextOutline, QuarterTurnSwapsWidthAndHeight) {
  for (TBkMode mode : {TBkMode::Transparent, TBkMode::Opaque}) {
    const auto flat = TextOutlineRegion("Kel", Times(-29), mode);
    const auto up = TextOutlineRegion("Kel", Times(-29, 900), mode);
    ASSERT_TRUE(flat && up);
    const TRect a = flat->BoundingBox(), b = up->BoundingBox();
    EXPECT_NEAR(b.Width(), a.Height(), 1);
    EXPECT_NEAR(b.Height(), a.Width(), 1);
    // Turned counter-clockwise about (0, 0): the text runs upward and its top faces left.
    EXPECT_NEAR(b.Left, a.Top, 1);
    // Counter-clockwise in y-down coordinates maps (x, y) to (y, -x), so the new left is the old
    // top and the new bottom is minus the old left.
    EXPECT_NEAR(b.Bottom, -a.Left, 1);
  }
  // Half a turn turns the text upside down, to the left of and above the reference point.
  const TRect half = TextOutlineRegion("Kel", Times(-29, 1800), TBkMode::Opaque)->BoundingBox();
  const TSize extent = GetTextExtent(Times(-29), "Kel");
  // A half turn maps (x, y) to (-x, -y), so the opaque box {0, 0, W, H} becomes exactly {-W, -H,
  // 0, 0}.
  EXPECT_EQ(half, (TRect{-extent.Width, -extent.Height, 0, 0}));
}

TEST(TextOutline, WeightAndStyleShapeTheOutline) {
  const auto normal = TextOutlineRegion("Kel", Times(-29, 0, FW_NORMAL), TBkMode::Transparent);
  const auto heavy = TextOutlineRegion("Kel", Times(-29, 0, 900), TBkMode::Transparent);
  ASSERT_TRUE(normal && heavy);
  EXPECT_FALSE(*normal == *heavy);
  TLogFont underlined = Times(-29, 0, FW_NORMAL);
  underlined.Underline = true;
  const auto withLine = TextOutlineRegion("Kel", underlined, TBkMode::Transparent);
  ASSERT_TRUE(withLine);
  // Underlining only adds pixels: the plain outline minus the underlined one is empty, and the
  // bottom edge cannot move up.
  EXPECT_TRUE(TRegion::Combine(*normal, *withLine, TCombineMode::Diff).IsEmpty());
  EXPECT_GT(withLine->BoundingBox().Bottom, normal->BoundingBox().Bottom - 1);
  EXPECT_FALSE(*withLine == *normal);
}

} // namespace
