// The region components on real forms: loading, assignment, window regions, measures, text outlines,
// macro regions, renames, and the congratulation window's shape.

#include "ShapedFixture.h"
#include "platform/gdi/TextOutline.h"
#include "platform/ui/MessageBox.h"

namespace {

using Log = std::vector<std::string>;

TEST_F(ShapedForms, LoadingBuildsEveryStringOnceAtTheEnd) {
  TForm& form = NewForm();
  // Between BeginLoad and EndLoad, setting strings builds nothing: no handle, no journal entry, no
  // outline made and no window region.
  form.BeginLoad();
  auto& formRegion = Make<TRecordingFormRegion>(form, "FormRegion1");
  // The string names TextExtRgn1 before that component exists; building waits until EndLoad, when
  // all of them are present.
  formRegion.SetRegion("TLT0,0,TextExtRgn1\r\nR0,0,5,5");
  auto& text = Make<TCountingTextRgn>(form, "TextExtRgn1");
  text.SetText("Kel");
  text.Font().SetHeight(-20);
  auto& caption = Make<TTestCaptionRegion>(form, "Caption");
  caption.SetRegion("R0,0,5,5");
  EXPECT_FALSE(formRegion.RegionHandle());
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(text.Made, 0);
  EXPECT_EQ(WindowRegion(form), nullptr);

  form.EndLoad();
  // EndLoad rebuilds FormRegion1 before Caption, each once, and the text outline is made only
  // once.
  EXPECT_EQ(Journal(), (Log{"FormRegion1 rebuilt", "Caption rebuilt"}));
  EXPECT_EQ(text.Made, 1);
  ASSERT_TRUE(formRegion.RegionHandle());
  ASSERT_NE(WindowRegion(form), nullptr);
  // The form region becomes the window's shape; (2, 2) lies in the R0,0,5,5 line.
  EXPECT_TRUE(*WindowRegion(form) == *formRegion.RegionHandle());
  EXPECT_TRUE(formRegion.RegionHandle()->Contains(2, 2));
}

TEST_F(ShapedForms, AssigningRegionBuildsAndAppliesAtOnce) {
  TForm& form = NewForm();
  auto& formRegion = Make<TRecordingFormRegion>(form, "FormRegion1");
  formRegion.SetRegion("R0,0,10,10");
  ASSERT_NE(WindowRegion(form), nullptr);
  EXPECT_TRUE(*WindowRegion(form) == TRegion::Rect(0, 0, 10, 10));

  // The same string again rebuilds and reapplies.
  SetWindowRgn(form.Handle(), std::nullopt, false);
  Journal().clear();
  formRegion.SetRegion("R0,0,10,10");
  EXPECT_EQ(Journal(), (Log{"FormRegion1 rebuilt"}));
  ASSERT_NE(WindowRegion(form), nullptr);
  EXPECT_TRUE(*WindowRegion(form) == TRegion::Rect(0, 0, 10, 10));

  // Strings that give no region leave the window its shape.
  for (const char* text : {"", "R0,0,1/0,1", "R0,0,10,10\r\n"}) {
    formRegion.SetRegion(text);
    EXPECT_EQ(formRegion.Region(), text);
    EXPECT_FALSE(formRegion.RegionHandle()) << text;
    EXPECT_TRUE(*WindowRegion(form) == TRegion::Rect(0, 0, 10, 10)) << text;
  }

  // A translation error reaches the caller; the string stays, no region, no RegionChanged.
  Journal().clear();
  EXPECT_THROW(
      {
        try {
          formRegion.SetRegion("R0,0,20,20\r\nR0,0,1");
        } catch (const ECannotTranslate& e) {
          // Line numbers in the message count from 1; the second line gives R three numbers where
          // the first gave four.
          EXPECT_EQ(e.Message(), "FormRegion1, line2: Invalid number of parameters");
          throw;
        }
      },
      ECannotTranslate);
  EXPECT_EQ(formRegion.Region(), "R0,0,20,20\r\nR0,0,1");
  EXPECT_FALSE(formRegion.RegionHandle());
  EXPECT_TRUE(Journal().empty());
  EXPECT_TRUE(*WindowRegion(form) == TRegion::Rect(0, 0, 10, 10));
  // BuildingNames is emptied even when building throws, so a later build starts fresh.
  EXPECT_TRUE(formRegion.Coordinator()->BuildingNames().empty());
}

TEST_F(ShapedForms, StringsReadTheFormsMeasures) {
  const struct {
    TFormBorderStyle style;
    int border;
    TRect client;   // "RX,C,R,B"
    int captionTop; // "Y"
  } cases[] = {
      {TFormBorderStyle::bsNone, 0, {0, 0, 400, 300}, -19},
      {TFormBorderStyle::bsSingle, 4, {4, 4, 396, 296}, 4 - 19},
      {TFormBorderStyle::bsToolWindow, 4, {4, 4, 396, 296}, 4 - 15},
      {TFormBorderStyle::bsSizeToolWin, 0, {0, 0, 400, 300}, -15},
  };
  for (const auto& c : cases) {
    TForm& form = NewForm(c.style);
    form.SetBorderWidth(c.border);
    auto& formRegion = Make<TFormRegion>(form, "FormRegion1");
    formRegion.SetRegion("RX,C,R,B");
    EXPECT_EQ(formRegion.RegionHandle()->BoundingBox(), c.client);
    formRegion.SetRegion("R0,Y+100,W,H");
    // Y reads as the client top minus 19, or minus 15 for the tool-window styles, as the table
    // lists; adding 100 sets the box top.
    EXPECT_EQ(formRegion.RegionHandle()->BoundingBox(), (TRect{0, c.captionTop + 100, 400, 300}));
    form.Free();
  }
}

TEST_F(ShapedForms, NamedRegionsAreFoundInCreationOrderAndMissingOnesAreTold) {
  TForm& form = NewForm();
  auto& first = Make<TMacrosExtRgn>(form, "Same");
  auto& second = Make<TMacrosExtRgn>(form, "SAME");
  first.SetRegion("R0,0,5,5");
  second.SetRegion("R0,0,9,9");
  auto& formRegion = Make<TFormRegion>(form, "FormRegion1");
  formRegion.SetRegion("TLT10,10,same\r\nTLT0,0,Nowhere");
  // Names match regardless of case and the first-created component wins, so "same" gives the 5 x 5
  // region moved to (10, 10). The missing name is reported and its line yields nothing.
  EXPECT_TRUE(*formRegion.RegionHandle() == TRegion::Rect(10, 10, 15, 15));
  EXPECT_EQ(Messages, (Log{"FormRegion1, line 2: External region NOWHERE not found"}));
}

TEST_F(ShapedForms, AMissingNameIsToldInTheInfoBoxByDefault) {
  // With no message procedure set, reports go to an information message box; the idle hook reads
  // each one and dismisses it with Enter.
  SetRegionMessageProc(nullptr);
  auto& desktop = dynamic_cast<THeadlessBackend&>(Session.Backend());
  TForm& form = NewForm();
  form.Show();
  auto& formRegion = Make<TFormRegion>(form, "FormRegion1");
  Log shown;
  desktop.OnIdle = [&] {
    if (auto* box = dynamic_cast<TMessageBoxForm*>(FindControl(GetActiveWindow()))) {
      shown.push_back(box->Caption() + ": " + box->Text());
      EXPECT_EQ(box->Icon(), MB_ICONINFORMATION);
      desktop.KeyDown(VK_RETURN);
    }
  };
  formRegion.SetRegion("TLT0,0,Nope\r\nR0,0,4,4");
  desktop.OnIdle = nullptr;
  EXPECT_EQ(shown, (Log{"Info: FormRegion1, line 1: External region NOPE not found"}));
  // The report does not stop the build: the following line still gives the 4 x 4 region.
  EXPECT_TRUE(*formRegion.RegionHandle() == TRegion::Rect(0, 0, 4, 4));
}

TEST_F(ShapedForms, MacroRegionsThatNameEachOtherAreCaught) {
  TForm& form = NewForm();
  auto& macro1 = Make<TMacrosExtRgn>(form, "Macro1");
  auto& macro2 = Make<TMacrosExtRgn>(form, "Macro2");
  // Macro1 names Macro2 and Macro2 names Macro1, a loop found only when FormRegion1's string is
  // built.
  macro1.SetRegion("R0,0,5,5\r\nTLT0,0,Macro2");
  macro2.SetRegion("TLT0,0,Macro1");
  auto& formRegion = Make<TFormRegion>(form, "FormRegion1");
  try {
    formRegion.SetRegion("TLT0,0,Macro1");
    ADD_FAILURE();
  } catch (const EExtRgnCrossLink& e) {
    EXPECT_EQ(e.Message(), "Macro2 recursively links to itself in line 1");
  }
  EXPECT_TRUE(formRegion.Coordinator()->BuildingNames().empty());
  // Nothing half-built was kept: once the loop is broken, the string builds.
  macro2.SetRegion("R0,0,3,3");
  formRegion.SetRegion("TLT0,0,Macro1");
  EXPECT_TRUE(*formRegion.RegionHandle() == TRegion::Rect(0, 0, 5, 5));
}

TEST_F(ShapedForms, RenamesRewriteTheStringsThatNameTheRegion) {
  const struct {
    const char* newName;
    const char* region;
    const char* rewritten;
  } cases[] = {
      {"Title", "TLT0,0,textextrgn1\r\nTCC9,9,TEXTEXTRGN1", "TLT0,0,Title\r\nTCC9,9,Title"},
      {"Title", "TLT0,0,TextExtRgn10", "TLT0,0,Title0"},               // matching is by substring
      {"MyTextExtRgn1", "TLT0,0,TextExtRgn1", "TLT0,0,MyTextExtRgn1"}, // one pass
      {"Title", "R0,0,5,5", "R0,0,5,5"},
  };
  for (const auto& c : cases) {
    TForm& form = NewForm();
    auto& formRegion = Make<TRecordingFormRegion>(form, "FormRegion1");
    auto& text = Make<TTextExtRgn>(form, "TextExtRgn1");
    text.SetText("Kel");
    formRegion.SetRegion(c.region);
    Messages.clear();
    Journal().clear();
    text.SetName(c.newName);
    EXPECT_EQ(formRegion.Region(), c.rewritten);
    EXPECT_EQ(Journal(), (Log{"FormRegion1 rebuilt"})) << "a rename rebuilds even when nothing was replaced";
    form.Free();
  }
}

TEST_F(ShapedForms, TextPropertiesRebuildOnlyWhenTheyChange) {
  TForm& form = NewForm();
  auto& text = Make<TCountingTextRgn>(form, "TextExtRgn1");
  text.SetText("Kel");
  auto& formRegion = Make<TRecordingFormRegion>(form, "FormRegion1");
  formRegion.SetRegion("TLT0,0,TextExtRgn1");
  ASSERT_EQ(text.Made, 1);
  ASSERT_TRUE(text.CachedRegion());

  Journal().clear();
  // Values equal to the current ones cause neither a rebuild nor a new outline.
  text.SetText("Kel");
  text.SetAngle(0);
  text.SetWeight(-1);
  text.SetTransparent(true);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(text.Made, 1);

  const TRect flat = formRegion.RegionHandle()->BoundingBox();
  text.SetAngle(900);
  EXPECT_EQ(Journal(), (Log{"FormRegion1 rebuilt"}));
  EXPECT_EQ(text.Made, 2);
  const TRect turned = formRegion.RegionHandle()->BoundingBox();
  // A quarter turn swaps the bounding box's width and height.
  EXPECT_EQ(turned.Width(), flat.Height());
  EXPECT_EQ(turned.Height(), flat.Width());

  // Without OwnRegion the shape is made anew at every use.
  text.SetOwnRegion(false);
  text.SetText("Yorvin");
  EXPECT_FALSE(text.CachedRegion());
  const int made = text.Made;
  // Reassigning the string twice makes the outline twice, since nothing is cached.
  formRegion.SetRegion(formRegion.Region());
  formRegion.SetRegion(formRegion.Region());
  EXPECT_EQ(text.Made, made + 2);
  EXPECT_FALSE(text.CachedRegion());

  // Font changes count as changes too.
  Journal().clear();
  text.Font().SetHeight(-30);
  EXPECT_EQ(Journal(), (Log{"FormRegion1 rebuilt"}));
}

TEST_F(ShapedForms, TheOutlineFontFollowsWeightStyleAndFace) {
  TForm& form = NewForm();
  auto& text = Make<TTextExtRgn>(form, "TextExtRgn1");
  const struct {
    int weight;
    TFontStyles style;
    int expected;
  } cases[] = {{-1, 0, 400}, {-1, fsBold, 700}, {900, 0, 900}, {0, fsBold, 0}};
  for (const auto& c : cases) {
    text.SetWeight(c.weight);
    text.Font().SetStyle(c.style);
    EXPECT_EQ(text.OutlineFont().Weight, c.expected) << c.weight;
  }
  text.SetAngle(450);
  text.Font().SetName("A Face Name Far Longer Than Thirty-One Characters");
  text.Font().SetStyle(fsItalic | fsUnderline);
  const TLogFont font = text.OutlineFont();
  // The face name is cut to its first 31 characters.
  EXPECT_EQ(font.FaceName, "A Face Name Far Longer Than Thi");
  // Escapement carries the angle unchanged.
  EXPECT_EQ(font.Escapement, 450);
  EXPECT_TRUE(font.Italic && font.Underline && !font.StrikeOut);
  EXPECT_EQ(font.Height, text.Font().Height());

  // A heavy weight gives a heavier outline even when the style is not bold.
  text.Font().SetName("Times New Roman");
  text.Font().SetStyle(0);
  text.SetAngle(0);
  text.SetText("Kel");
  text.SetWeight(400);
  const std::optional<TRegion> normal = text.GetRegionCopy();
  text.SetWeight(900);
  const std::optional<TRegion> heavy = text.GetRegionCopy();
  ASSERT_TRUE(normal && heavy);
  EXPECT_FALSE(*normal == *heavy);
  text.SetText("");
  EXPECT_FALSE(text.GetRegionCopy()) << "an empty text has no shape";
}

// The congratulation window: two lines of text outline, the first with the left edge of its box at
// x 0 and its top at y 120, the second at y 200.
TEST_F(ShapedForms, TheCongratulationWindowIsTwoLinesOfText) {
  TForm& form = NewForm();
  form.BeginLoad();
  auto& formRegion = Make<TFormRegion>(form, "FormRegion1");
  formRegion.SetRegion("TLT0,120,TextExtRgn1\r\nTLT0,200,TextExtRgn2");
  auto& line1 = Make<TTextExtRgn>(form, "TextExtRgn1");
  line1.SetText("Congratulation!");
  line1.Font().SetName("Times New Roman");
  line1.Font().SetStyle(fsBold);
  line1.Font().SetHeight(-75);
  auto& line2 = Make<TTextExtRgn>(form, "TextExtRgn2");
  line2.SetText("Puzzle solved!");
  line2.Font().SetName("Times New Roman");
  line2.Font().SetStyle(fsBold);
  line2.Font().SetHeight(-85);
  line2.SetOwnRegion(false);
  form.EndLoad();

  // The expected shape is rebuilt by hand: each outline is moved so its bounding box starts at the
  // point its TLT line gives, then the two are joined.
  std::optional<TRegion> first =
      TextOutlineRegion("Congratulation!", line1.OutlineFont(), TBkMode::Transparent);
  std::optional<TRegion> second =
      TextOutlineRegion("Puzzle solved!", line2.OutlineFont(), TBkMode::Transparent);
  ASSERT_TRUE(first && second);
  const TRect box1 = first->BoundingBox();
  const TRect box2 = second->BoundingBox();
  first->Offset(-box1.Left, 120 - box1.Top);
  second->Offset(-box2.Left, 200 - box2.Top);
  first->CombineWith(*second, TCombineMode::Or);

  ASSERT_NE(WindowRegion(form), nullptr);
  EXPECT_TRUE(*WindowRegion(form) == *first);
  const TRect box = WindowRegion(form)->BoundingBox();
  EXPECT_EQ(box.Left, 0);
  EXPECT_EQ(box.Top, 120);
  // The window's height ends where the second line's box ends, placed at y 200.
  EXPECT_EQ(box.Bottom, 200 + box2.Height());
  EXPECT_FALSE(line2.CachedRegion());
  EXPECT_TRUE(line1.CachedRegion());
}

} // namespace
