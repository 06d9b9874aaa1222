/*
 * Drives TCaptionRegion and its TSysMenuPicture on forms of the caption fixture. It covers
 * ownership checks at creation, hit testing that maps screen points into window and client
 * coordinates, and filling in the active or inactive colour. It also covers repaint requests,
 * drawing of turned labels and the popup menu. Screen checks read the headless desktop's snapshot,
 * and menu checks use Script so the idle hook closes the modal menu loop.
 */
#include "CaptionFixture.h"
#include "platform/gdi/SystemMetrics.h"

#include <algorithm>
#include <array>

namespace {

TEST_F(CaptionTest, CaptionPartsRefuseAWrongOwner) {
  TForm& form = NewForm();
  TCaptionRegion& first = Make<TCaptionRegion>(form, "CaptionRegion1");
  const int components = form.ComponentCount();
  // Runs make and returns the message of the Exception it throws, or "no error" when it returns
  // normally.
  auto message = [](auto make) {
    try {
      make();
    } catch (const Exception& e) {
      return e.Message();
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { MakeComponent<TCaptionRegion>(&form); }),
            "Only one TCaptionRegion component on a form is allowed");
  EXPECT_EQ(form.ComponentCount(), components);
  EXPECT_EQ(first.Coordinator()->CaptionRegion(), &first) << "the first one stays in place";

  EXPECT_EQ(message([] { MakeComponent<TCaptionRegion>(Application); }),
            "The owner of TCaptionRegion component must be the TForm descendant");
  EXPECT_EQ(message([] { MakeComponent<TSystemButton>(Application); }),
            "The owner of TSystemButton component must be the TForm descendant");
  EXPECT_EQ(message([] { MakeComponent<TCaptionText>(Application); }),
            "The owner of TCaptionText component must be TForm descendant");
  EXPECT_EQ(message([] { TSysMenuPicture picture(nullptr); }), "TSysMenuPicture must have a owner");
  EXPECT_EQ(first.Coordinator()->RefCount(), 1) << "refused components never reach a coordinator";
}

TEST_F(CaptionTest, HitTestFindsThePictureBeforeTheRegion) {
  // A border of 4 puts the client area 4 pixels inside the window: the region string is in window
  // coordinates, the picture in client ones.
  TCaptionForm& form = ShownForm();
  form.SetBorderWidth(4);
  TCaptionRegion& caption = AddCaption(form, "R0,0,200,40");
  TSysMenuPicture& picture = caption.SysMenuPicture();
  picture.SetGlyph(Solid(20, 20, kGreen));
  picture.SetVisible(true);
  EXPECT_EQ(caption.WindowOffset(), (TPoint{-4, -4}));

  struct Case {
    TPoint Screen;
    TCaptionHit Hit;
  };
  // The form is at screen (100, 50), so R0,0,200,40 covers screen x 100..299 and y 50..89. The 20
  // x 20 picture at client (0, 0) covers 104..123 and 54..73. Right and bottom edges are excluded,
  // which makes x 300 and y 90 outside.
  const Case cases[] = {
      {{104, 54}, TCaptionHit::chSysMenu}, // the picture's corner: client (0, 0)
      {{123, 73}, TCaptionHit::chSysMenu},
      {{124, 60}, TCaptionHit::chCaption}, // just right of the picture
      {{100, 50}, TCaptionHit::chCaption}, // the window's corner, on the border
      {{299, 89}, TCaptionHit::chCaption},
      {{300, 60}, TCaptionHit::chOutside}, // the region's right edge is not in it
      {{150, 90}, TCaptionHit::chOutside},
  };
  for (const Case& c : cases)
    EXPECT_EQ(caption.HitTest(c.Screen), c.Hit) << c.Screen.X << "," << c.Screen.Y;

  picture.SetLeft(300);
  picture.SetTop(200);
  // The picture at client (300, 200) is at screen (404, 254), so (410, 260) lands on it although
  // far below the region: the picture is tested apart from the region.
  EXPECT_EQ(caption.HitTest(TPoint{410, 260}), TCaptionHit::chSysMenu) << "also outside the region";
  picture.SetVisible(false);
  EXPECT_EQ(caption.HitTest(TPoint{410, 260}), TCaptionHit::chOutside) << "a hidden picture takes no part";
  caption.SetRegion("");
  EXPECT_EQ(caption.HitTest(TPoint{150, 60}), TCaptionHit::chOutside) << "no region holds no point";
}

TEST_F(CaptionTest, TheCaptionIsFilledInTheColourOfTheFormsState) {
  TCaptionForm& form = ShownForm();
  // W gives the region the form's full width, so screen (300, 60) lies inside the 40-pixel band
  // and (300, 90) just below it.
  AddCaption(form, "R0,0,W,40");
  EXPECT_EQ(ScreenPixel(300, 60), kRed);
  EXPECT_EQ(ScreenPixel(300, 90), kWhite) << "below the caption the form's own background shows";
  // Showing another form takes the activation and switches the fill to the inactive colour;
  // showing the first form again restores the active one.
  OtherForm().Show();
  Settle();
  EXPECT_EQ(ScreenPixel(300, 60), kBlue);
  form.Show();
  Settle();
  EXPECT_EQ(ScreenPixel(300, 60), kRed);
}

TEST_F(CaptionTest, TheGlyphLeavesOutItsCornerColourAndTheIconStandsInForNone) {
  TCaptionForm& form = ShownForm();
  TCaptionRegion& caption = AddCaption(form, "R0,0,W,40");
  TSysMenuPicture& picture = caption.SysMenuPicture();
  TBitmap glyph = Solid(10, 10, kGreen);
  for (int y = 3; y < 7; ++y)
    for (int x = 3; x < 7; ++x)
      glyph.SetPixel(x, y, kBlack);
  picture.SetGlyph(glyph);
  picture.SetLeft(5);
  picture.SetTop(5);
  picture.SetVisible(true);
  Settle();
  // Client (5, 5) is screen (105, 55), the glyph's green corner. Screen (109, 59) is glyph pixel
  // (4, 4), inside the black square.
  EXPECT_EQ(ScreenPixel(105, 55), kRed) << "the lower-left colour is transparent";
  EXPECT_EQ(ScreenPixel(109, 59), kBlack);
  picture.SetTransparent(false);
  Settle();
  EXPECT_EQ(ScreenPixel(105, 55), kGreen);

  // No glyph: the program's icon at the system's small-icon size.
  SetProgramIconSource([](int, int) {
    // Every pixel gets the same four bytes, so any ink found near the picture comes from this
    // icon.
    TBitmap icon(32, 32, TPixelFormat::pf32bit);
    for (int y = 0; y < icon.Height(); ++y)
      for (int x = 0; x < icon.Width(); ++x)
        std::copy_n(std::array<uint8_t, 4>{0, 255, 0, 255}.data(), 4, icon.ScanLine(y) + 4 * x);
    return icon;
  });
  picture.SetGlyph(TBitmap{});
  Settle();
  // Only the area around the picture is searched for pixels that differ from the red caption fill.
  const TRect icon = InkBox({100, 50, 140, 90}, kRed);
  EXPECT_FALSE(icon.IsEmpty());
  EXPECT_GE(icon.Left, 105);
  EXPECT_GE(icon.Top, 55);
  EXPECT_LE(icon.Right, 105 + SmallIconSize);
  EXPECT_LE(icon.Bottom, 55 + SmallIconSize);
  EXPECT_EQ(picture.PictureWidth(), SmallIconSize);
  SetProgramIconSource(nullptr);
}

TEST_F(CaptionTest, OnlyChangesThatShowRepaintTheForm) {
  TCaptionForm& form = ShownForm();
  TCaptionRegion& caption = AddCaption(form, "R0,0,W,40");
  TSysMenuPicture& picture = caption.SysMenuPicture();
  picture.SetGlyph(Solid(10, 10, kGreen));
  picture.SetVisible(true);
  Settle();
  TRect invalid;
  picture.SetHeight(30);
  picture.SetWidth(30);
  EXPECT_FALSE(GetUpdateRect(form.Handle(), invalid)) << "with a glyph the icon size is not used";
  picture.SetTop(3);
  EXPECT_TRUE(GetUpdateRect(form.Handle(), invalid));
  Settle();
  picture.SetVisible(false);
  EXPECT_TRUE(GetUpdateRect(form.Handle(), invalid)) << "hiding the picture repaints too";
  Settle();
  picture.SetLeft(50);
  EXPECT_FALSE(GetUpdateRect(form.Handle(), invalid)) << "a hidden picture may move unseen";
  caption.Labels().Add().SetText("Kel");
  EXPECT_TRUE(GetUpdateRect(form.Handle(), invalid));
}

TEST_F(CaptionTest, LabelsAreDrawnAtTheirAngleWhenVisible) {
  TCaptionForm& form = ShownForm();
  TCaptionRegion& caption = AddCaption(form, "R0,0,W,H");
  TCaptionLabel& label = caption.Labels().Add();
  label.SetText("Kel");
  label.Font().SetHeight(-20);
  label.SetActiveColor(kBlack);
  label.SetLeft(50);
  label.SetTop(120);
  Settle();
  // The label at client (50, 120) is screen (150, 170); unturned, its ink lies right of and below
  // that point.
  const TRect flat = InkBox({100, 50, 500, 350}, kRed);
  ASSERT_FALSE(flat.IsEmpty());
  EXPECT_GE(flat.Left, 150);
  EXPECT_GE(flat.Top, 170);

  // Turned a quarter, the text runs upward from its reference point.
  label.SetAngle(900);
  Settle();
  const TRect upward = InkBox({100, 50, 500, 350}, kRed);
  ASSERT_FALSE(upward.IsEmpty());
  EXPECT_GE(upward.Left, 150);
  // Turned by 900 tenths of a degree, the text rises from y 170. Its ink therefore ends by y 171,
  // climbs more than 15 pixels, and has a box taller than wide.
  EXPECT_LE(upward.Bottom, 171);
  EXPECT_LT(upward.Top, 170 - 15);
  EXPECT_LT(upward.Width(), upward.Height());

  OtherForm().Show();
  Settle();
  EXPECT_GT(CountPixels(upward, ColorToRGB(clInactiveCaptionText)), 0) << "inactive, in the inactive colour";
  label.SetVisible(false);
  Settle();
  // Hidden, the label leaves nothing but the blue inactive fill in the area.
  EXPECT_TRUE(InkBox({100, 50, 500, 350}, kBlue).IsEmpty());
}

TEST_F(CaptionTest, TheMenuOpensBelowThePictureAreaEvenWhenItIsHidden) {
  TCaptionForm& form = ShownForm();
  TCaptionRegion& caption = AddCaption(form, "R0,0,W,40");
  caption.SysMenuPicture().SetGlyph(Solid(20, 30, kGreen));
  caption.SysMenuPicture().SetLeft(10);
  caption.SysMenuPicture().SetTop(5);
  caption.PopupSysMenu(-1, -1); // no menu: nothing opens (nor waits)
  caption.SetPopupMenu(&AddMenu(form, {"&Restore", "&Close"}));
  Script({NoteMenuAndClose()});
  caption.PopupSysMenu(-1, -1);
  // With no position given, the menu opens at the picture area's left and just below it. Client
  // (10, 5) plus the glyph height 30 gives screen (110, 85), even though the picture is not
  // visible.
  EXPECT_EQ(MenuAt, (TPoint{110, 85}));
  Script({NoteMenuAndClose()});
  caption.PopupSysMenu(300, 200);
  EXPECT_EQ(MenuAt, (TPoint{300, 200}));
  // Escape closes each menu without running any item.
  EXPECT_TRUE(Clicked.empty());
}

TEST_F(CaptionTest, OnlyATopLevelDefaultItemRunsByDefault) {
  TCaptionForm& form = ShownForm();
  TCaptionRegion& caption = AddCaption(form, "R0,0,W,40");
  caption.ExecuteDefaultItem(); // no menu
  TPopupMenu& menu = AddMenu(form, {"&Restore", "&More", "&Close"});
  caption.SetPopupMenu(&menu);
  // Items(1) is &More; its sub-item records its click like the top-level ones.
  TMenuItem& inner = Record(menu.Items().Items(1)->Add("&About"));
  caption.ExecuteDefaultItem();
  inner.SetDefault(true);
  caption.ExecuteDefaultItem();
  EXPECT_TRUE(Clicked.empty()) << "no default, or one only in a sub-menu";
  menu.Items().Items(2)->SetDefault(true);
  caption.ExecuteDefaultItem();
  // Only the top-level default item, &Close, runs.
  EXPECT_EQ(Clicked, std::vector<std::string>{"&Close"});

  menu.Free();
  EXPECT_EQ(caption.PopupMenu(), nullptr) << "a menu that goes away is forgotten";
  caption.ExecuteDefaultItem();
}

} // namespace
