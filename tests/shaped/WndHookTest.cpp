/*
 * These tests check how a caption region changes a shown form's window behaviour: hit testing,
 * dragging, double-clicks, the popup menu and its shortcuts, repainting on activation and size
 * changes, and exceptions thrown by a size handler. Each test drives the headless desktop and
 * checks both the effect and which messages reached the form. form.Count counts the messages the
 * form received, so a message the caption handled counts zero. The coordinates show the form at
 * screen (100, 50) with a size of 400 x 300. The region "R0,0,W,40" covers the top 40 rows across
 * the form's width.
 */
#include "CaptionFixture.h"

namespace {

// Screen (150, 60) is client y 10, inside the caption, so a drag of (20, 30) moves the form from
// (100, 50) to (120, 80) and no press reaches the form. After the move, screen y 200 is client y
// 120, below the caption, so that press goes to the form as a client click.
TEST_F(CaptionTest, TheWindowIsDraggedByItsCaptionOnly) {
  TCaptionForm& form = ShownForm();
  AddCaption(form, "R0,0,W,40");
  Drag({150, 60}, {170, 90});
  EXPECT_EQ(form.BoundsRect().TopLeft(), (TPoint{120, 80}));
  EXPECT_EQ(form.Count(WM_LBUTTONDOWN), 0);

  Drag({150, 200}, {180, 230});
  EXPECT_EQ(form.BoundsRect().TopLeft(), (TPoint{120, 80})) << "the client area below the caption stays put";
  EXPECT_EQ(form.Count(WM_LBUTTONDOWN), 1);
  EXPECT_EQ(SendMessage(form.Handle(), WM_NCHITTEST, 0, PointToLParam({150, 200})), HTCLIENT);
}

// With ClientDrag on, client point (200, 250) lies below the caption region yet still answers
// HTCAPTION.
TEST_F(CaptionTest, ClientDragMakesTheWholeClientAreaTheCaption) {
  TCaptionForm& form = ShownForm();
  TCaptionRegion& caption = AddCaption(form, "R0,0,W,40");
  TPopupMenu& menu = AddMenu(form, {"&Restore", "&Close"});
  menu.Items().Items(1)->SetDefault(true);
  caption.SetPopupMenu(&menu);
  Make<TFormRegion>(form, "FormRegion1").SetClientDrag(true);
  EXPECT_EQ(SendMessage(form.Handle(), WM_NCHITTEST, 0, PointToLParam({300, 300})), HTCAPTION);

  // A double-click outside the caption region runs the menu's default item.
  Desktop().MoveMouse(300, 300);
  // The menu's default item is "&Close", so a double-click runs it instead of maximizing the form.
  Desktop().DoubleClick();
  Settle();
  EXPECT_EQ(Clicked, std::vector<std::string>{"&Close"});
  EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);

  // A right click anywhere opens the menu at the pointer.
  Script({NoteMenuAndClose()});
  // The menu opens at the pointer's screen position, and the right press never reaches the form as
  // WM_NCRBUTTONDOWN.
  Desktop().MoveMouse(250, 280);
  Desktop().Click(TBackendButton::Right);
  Settle();
  EXPECT_EQ(MenuAt, (TPoint{250, 280}));
  EXPECT_EQ(form.Count(WM_NCRBUTTONDOWN), 0);

  // A drag of (10, -10) from anywhere in the client area moves the form from (100, 50) to (110,
  // 40).
  Drag({300, 300}, {310, 290});
  EXPECT_EQ(form.BoundsRect().TopLeft(), (TPoint{110, 40}));
}

// Screen (105, 55) is client (5, 5), inside the 20 x 20 picture at the caption's corner. The menu
// opens at (100, 70), which is the form's top of 50 plus the picture's height of 20. While the
// menu is open, the scripted pointer moves and releases, and the form stays where it was.
TEST_F(CaptionTest, APressOnThePictureOpensTheMenuInsteadOfMoving) {
  TCaptionForm& form = ShownForm();
  TCaptionRegion& caption = AddCaption(form, "R0,0,W,40");
  caption.SetPopupMenu(&AddMenu(form, {"&Restore", "&Close"}));
  caption.SysMenuPicture().SetGlyph(Solid(20, 20, kGreen));
  caption.SysMenuPicture().SetVisible(true);
  Script({NoteMenuAndClose(), [this] {
            Desktop().MoveMouse(140, 90);
            Desktop().Release();
          }});
  Desktop().MoveMouse(105, 55);
  Desktop().Press();
  Settle();
  EXPECT_EQ(MenuAt, (TPoint{100, 70})) << "at the picture's lower-left corner";
  EXPECT_EQ(form.BoundsRect().TopLeft(), (TPoint{100, 50}));

  caption.SysMenuPicture().SetVisible(false);
  // Once the picture is hidden, the same press starts a move, and a drag of (20, 10) puts the form
  // at (120, 60).
  Drag({105, 55}, {125, 65});
  EXPECT_EQ(form.BoundsRect().TopLeft(), (TPoint{120, 60})) << "a hidden picture is caption like the rest";
}

// A double-click at (300, 60), client y 10, maximizes the form without the message reaching it. A
// second double-click at (300, 10) lands in the maximized form's caption and restores the form to
// its earlier bounds.
TEST_F(CaptionTest, ADoubleClickOnTheCaptionTogglesMaximizingOfABorderlessForm) {
  TCaptionForm& form = ShownForm();
  AddCaption(form, "R0,0,W,40");
  Desktop().MoveMouse(300, 60);
  Desktop().DoubleClick();
  Settle();
  EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized);
  EXPECT_EQ(form.Count(WM_NCLBUTTONDBLCLK), 0);
  Desktop().MoveMouse(300, 10);
  Desktop().DoubleClick();
  Settle();
  EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
  EXPECT_EQ(form.BoundsRect(), (TRect{100, 50, 500, 350}));

  // Without the maximize icon, or with a border, the double-click goes on to the form.
  form.SetBorderIcons(biSystemMenu | biMinimize);
  Desktop().MoveMouse(300, 60);
  Desktop().DoubleClick();
  Settle();
  EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
  EXPECT_EQ(form.Count(WM_NCLBUTTONDBLCLK), 1);
  form.SetBorderIcons(biSystemMenu | biMaximize);
  form.SetBorderStyle(TFormBorderStyle::bsSingle);
  // With a single border, a caption double-click sent directly is passed on to the form, so its
  // count rises to 2.
  TMessage message{WM_NCLBUTTONDBLCLK, static_cast<WPARAM>(HTCAPTION), PointToLParam({300, 60})};
  SendMessage(form.Handle(), message.Msg, message.WParam, message.LParam);
  EXPECT_EQ(form.Count(WM_NCLBUTTONDBLCLK), 2);
}

// Without a popup menu, Alt+Space goes on to the form as WM_SYSCHAR. With a menu and a visible
// 24-pixel picture, the menu opens at (100, 74), the picture's lower-left corner, and the key
// stops there. Once the picture is hidden, the key goes on again.
TEST_F(CaptionTest, AltSpaceOpensTheMenuBelowAVisiblePicture) {
  TCaptionForm& form = ShownForm();
  TCaptionRegion& caption = AddCaption(form, "R0,0,W,40");
  caption.SysMenuPicture().SetGlyph(Solid(24, 24, kGreen));
  caption.SysMenuPicture().SetVisible(true);
  Desktop().KeyDown(VK_SPACE, kmAlt);
  Settle();
  EXPECT_EQ(form.Count(WM_SYSCHAR), 1) << "no menu: the key goes on";

  caption.SetPopupMenu(&AddMenu(form, {"&Restore", "&Close"}));
  Script({NoteMenuAndClose()});
  Desktop().KeyDown(VK_SPACE, kmAlt);
  Settle();
  EXPECT_EQ(MenuAt, (TPoint{100, 74}));
  EXPECT_EQ(form.Count(WM_SYSCHAR), 1);

  caption.SysMenuPicture().SetVisible(false);
  Desktop().KeyDown(VK_SPACE, kmAlt);
  Settle();
  EXPECT_EQ(form.Count(WM_SYSCHAR), 2) << "a hidden picture: the key goes on";
}

// VK_F1 + 3 is F4, so Alt+F4 clicks "&Close", and F1 clicks "&About" inside a submenu. 'A' has no
// item, so it alone arrives as WM_KEYDOWN. Neither Alt shortcut reaches the form as WM_SYSKEYDOWN.
TEST_F(CaptionTest, AShortcutOfTheMenuClicksItsItemAndStopsThere) {
  TCaptionForm& form = ShownForm();
  TCaptionRegion& caption = AddCaption(form, "R0,0,W,40");
  TPopupMenu& menu = AddMenu(form, {"&Close"});
  menu.Items().Items(0)->SetShortCut(ShortCut(VK_F1 + 3, ssAlt));
  Record(menu.Items().Add("&More").Add("&About")).SetShortCut(VK_F1);
  caption.SetPopupMenu(&menu);
  Desktop().KeyDown(VK_F1 + 3, kmAlt);
  Desktop().KeyDown(VK_F1);
  Desktop().KeyDown('A');
  Settle();
  EXPECT_EQ(Clicked, (std::vector<std::string>{"&Close", "&About"}));
  EXPECT_EQ(form.Count(WM_SYSKEYDOWN), 0);
  EXPECT_EQ(form.Count(WM_KEYDOWN), 1) << "a key of no item reaches the form";
}

// When WM_PAINT carries a DC in wParam, the caption draws into that DC, so screen (300, 60) turns
// green. The update region stays invalid because this paint does not validate it.
TEST_F(CaptionTest, APaintThatBringsItsDeviceContextIsDrawnIntoIt) {
  TCaptionForm& form = ShownForm();
  TCaptionRegion& caption = AddCaption(form, "R0,0,W,40");
  caption.SetActiveColor(kGreen); // invalidates, to be painted by the queue
  HDC dc = GetDC(form.Handle());
  SendMessage(form.Handle(), WM_PAINT, reinterpret_cast<WPARAM>(dc));
  ReleaseDC(form.Handle(), dc);
  EXPECT_EQ(ScreenPixel(300, 60), kGreen);
  TRect invalid;
  EXPECT_TRUE(GetUpdateRect(form.Handle(), invalid)) << "no begin-paint: the invalid area is still there";
}

// Deactivation invalidates exactly the caption band {0, 0, 400, 40}, and after the queue runs the
// caption shows kBlue. Once the active colour is clNone, reactivation invalidates nothing.
TEST_F(CaptionTest, ActivationRepaintsTheCaptionOnlyWhenItHasAColourForTheNewState) {
  TCaptionForm& form = ShownForm();
  TCaptionRegion& caption = AddCaption(form, "R0,0,W,40");
  TForm& other = OtherForm();
  TRect invalid;
  other.Show(); // deactivates the form without running the queue
  EXPECT_TRUE(GetUpdateRect(form.Handle(), invalid));
  EXPECT_EQ(invalid, (TRect{0, 0, 400, 40}));
  Settle();
  EXPECT_EQ(ScreenPixel(300, 60), kBlue);

  caption.SetActiveColor(clNone);
  Settle();
  form.Show();
  EXPECT_FALSE(GetUpdateRect(form.Handle(), invalid));
}

// Caption texts are repainted during the activation change itself: there is no Settle between Show
// and the pixel counts.
TEST_F(CaptionTest, ActivationRepaintsTheCaptionTextsAtOnce) {
  TCaptionForm& form = ShownForm();
  TCaptionRegion& caption = AddCaption(form, "R0,0,W,40");
  caption.SetActiveColor(clNone);
  caption.SetInactiveColor(clNone);
  TCaptionText& text = Make<TCaptionText>(form, "KelCaptionText");
  text.SetParent(&form);
  text.SetCaption("Kel");
  text.SetLeft(200);
  text.SetActiveColor(kBlack);
  text.SetInactiveColor(kGreen);
  Settle();
  // The text's client bounds are shifted by the form's origin (100, 50) to give screen
  // coordinates.
  const TRect box = text.BoundsRect().Translated(100, 50);
  OtherForm().Show();
  EXPECT_GT(CountPixels(box, kGreen), 0);
  EXPECT_EQ(CountPixels(box, kBlack), 0);
  form.Show();
  EXPECT_GT(CountPixels(box, kBlack), 0);
  EXPECT_EQ(CountPixels(box, kGreen), 0);
}

TEST_F(CaptionTest, AfterASizeChangeTheStateButtonsShowTheNewState) {
  TCaptionForm& form = ShownForm();
  AddCaption(form, "R0,0,W,40");
  auto button = [&](TSysButtonKind kind, int left) -> TSystemButton& {
    TSystemButton& b = Make<TSystemButton>(form, "Button" + std::to_string(left));
    b.SetKind(kind);
    b.SetParent(&form);
    b.SetBounds(left, 4, 20, 20);
    return b;
  };
  TSystemButton& maximize = button(TSysButtonKind::sbMaximize, 300);
  int drawn = 0;
  TSystemButton& owner = button(TSysButtonKind::sbOwnerDraw, 330);
  owner.OnDrawButton = [&](TObject*) { ++drawn; };
  button(TSysButtonKind::sbClose, 360);
  Settle();
  // The count is reset after the first paint, so only the repaint caused by the state change
  // counts.
  drawn = 0;

  TBitmap restore(20, 20);
  TCanvas(restore).DrawFrameControl({0, 0, 20, 20}, DFC_CAPTION, DFCS_CAPTIONRESTORE);
  // The maximize button is checked for the restore face pixel by pixel, and the owner-draw button
  // must be drawn exactly once.
  form.SetWindowState(TWindowState::wsMaximized); // the hook repaints before the queue runs
  EXPECT_EQ(drawn, 1);
  const TBitmap screen = Desktop().SnapshotScreen();
  const TPoint at = maximize.ClientToScreen({0, 0});
  int differ = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      differ += screen.GetPixel(at.X + x, at.Y + y) != restore.GetPixel(x, y);
  EXPECT_EQ(differ, 0) << "the maximize button shows the restore face";
}

// The exception thrown from OnSizeChanged goes to Application->OnException and ends the handling
// of that one message, so OnResize does not run for it. The next size change is handled in full,
// and the caption region follows the new width of 350.
TEST_F(CaptionTest, AFailingSizeHandlerEndsThatMessageOnly) {
  TCaptionForm& form = ShownForm();
  TCaptionRegion& caption = AddCaption(form, "R0,0,W,40");
  bool fail = true;
  caption.OnSizeChanged = [&](TObject*, std::string&) {
    if (fail) throw Exception("Integer overflow");
  };
  int resized = 0;
  form.OnResize = [&](TObject*) { ++resized; };
  std::vector<std::string> reported;
  Application->OnException = [&](TObject*, const std::string& message) { reported.push_back(message); };
  form.SetBounds(100, 50, 300, 200);
  EXPECT_EQ(reported, std::vector<std::string>{"Integer overflow"});
  EXPECT_EQ(resized, 0) << "the form's own size handling did not run";
  fail = false;
  form.SetBounds(100, 50, 350, 250);
  EXPECT_EQ(resized, 1);
  EXPECT_EQ(caption.RegionHandle()->BoundingBox(), (TRect{0, 0, 350, 40}));
}

} // namespace
