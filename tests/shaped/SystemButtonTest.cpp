/*
 * These tests check a caption system button on a shown form from the caption fixture. The button's
 * drawing is compared against DrawFrameControl output for the expected face and state, and the
 * test checks which system command the form receives. Mouse actions go through the headless
 * desktop followed by Settle, so the button gets the same messages a real pointer would send. When
 * the form is minimized, nothing is on screen, so the test sends WM_PAINT and mouse messages
 * straight to the button instead.
 */
#include "CaptionFixture.h"
#include "platform/gdi/SystemMetrics.h"

namespace {

class SystemButtonTest : public CaptionTest {
protected:
  // A 40 x 30 button at client (200, 10) of a shown form: screen (300, 60)-(340, 90).
  TSystemButton& Button(TForm& form, TSysButtonKind kind = TSysButtonKind::sbClose) {
    // The button is parented and settled before it is returned, so it is on screen when Shows
    // takes a snapshot.
    TSystemButton& button = Make<TSystemButton>(form, "SystemButton1");
    button.SetKind(kind);
    button.SetParent(&form);
    button.SetBounds(200, 10, 40, 30);
    Settle();
    return button;
  }
  // Whether the button shows on the screen exactly as the frame control of that face and state.
  bool Shows(TSystemButton& button, unsigned kind, unsigned face) {
    TBitmap expected(button.Width(), button.Height());
    TCanvas(expected).DrawFrameControl({0, 0, button.Width(), button.Height()}, kind, face);
    const TBitmap screen = Desktop().SnapshotScreen();
    // For a button made by Button this is screen (300, 60): the form's client origin plus the
    // button's (200, 10).
    const TPoint at = button.ClientToScreen({0, 0});
    for (int y = 0; y < button.Height(); ++y)
      for (int x = 0; x < button.Width(); ++x)
        if (screen.GetPixel(at.X + x, at.Y + y) != expected.GetPixel(x, y)) return false;
    return true;
  }
  void MoveTo(int x, int y) {
    Desktop().MoveMouse(x, y);
    Settle();
  }
};

// The right and bottom edges are exclusive, so (339, 89) is the last pixel inside the 40 x 30
// button. The face goes up while the pointer is outside and down again when it comes back. A
// release inside sends one command; for the help kind this is SC_CONTEXTHELP.
TEST_F(SystemButtonTest, PressOutAndBackInThenReleaseSendsTheCommand) {
  TCaptionForm& form = ShownForm();
  TSystemButton& button = Button(form, TSysButtonKind::sbHelp);
  EXPECT_TRUE(Shows(button, DFC_CAPTION, DFCS_CAPTIONHELP));
  Desktop().MoveMouse(310, 70);
  Desktop().Press();
  Settle();
  EXPECT_TRUE(Shows(button, DFC_CAPTION, DFCS_CAPTIONHELP | DFCS_PUSHED));
  MoveTo(360, 70);
  EXPECT_TRUE(Shows(button, DFC_CAPTION, DFCS_CAPTIONHELP)) << "raised while the pointer is out";
  EXPECT_TRUE(button.Tracking());
  MoveTo(339, 89);
  EXPECT_TRUE(Shows(button, DFC_CAPTION, DFCS_CAPTIONHELP | DFCS_PUSHED));
  Desktop().Release();
  Settle();
  EXPECT_TRUE(Shows(button, DFC_CAPTION, DFCS_CAPTIONHELP));
  EXPECT_EQ(form.Commands, std::vector<WPARAM>{SC_CONTEXTHELP});
}

TEST_F(SystemButtonTest, AReleaseOutsideOrARightPressSendsNothing) {
  TCaptionForm& form = ShownForm();
  TSystemButton& button = Button(form);
  // Outside: right of it, and below its bottom edge though within its width.
  for (TPoint outside : {TPoint{340, 70}, TPoint{310, 90}}) {
    Desktop().MoveMouse(310, 70);
    Desktop().Press();
    Desktop().MoveMouse(outside);
    Desktop().Release();
    Settle();
    EXPECT_FALSE(button.Pressed());
    EXPECT_TRUE(Shows(button, DFC_CAPTION, DFCS_CAPTIONCLOSE)) << outside.X << "," << outside.Y;
  }
  Desktop().MoveMouse(310, 70);
  // A right press does not push the button, and its release sends no command.
  Desktop().Press(TBackendButton::Right);
  Settle();
  EXPECT_FALSE(button.Pressed());
  Desktop().Release(TBackendButton::Right);
  Settle();
  EXPECT_TRUE(form.Commands.empty());
  EXPECT_TRUE(form.Visible());
}

// The face and the command follow the form's state. Minimize on a minimized form turns into
// restore. Maximize turns into restore only on a maximized form; on a minimized form it keeps its
// maximize face and command.
TEST_F(SystemButtonTest, StateButtonsRestoreAFormInTheirState) {
  struct Case {
    TSysButtonKind Kind;
    TWindowState State;
    unsigned Face;
    WPARAM Command;
  };
  const Case cases[] = {
      {TSysButtonKind::sbMinimize, TWindowState::wsNormal, DFCS_CAPTIONMIN, SC_MINIMIZE},
      {TSysButtonKind::sbMinimize, TWindowState::wsMinimized, DFCS_CAPTIONRESTORE, SC_RESTORE},
      {TSysButtonKind::sbMaximize, TWindowState::wsNormal, DFCS_CAPTIONMAX, SC_MAXIMIZE},
      {TSysButtonKind::sbMaximize, TWindowState::wsMaximized, DFCS_CAPTIONRESTORE, SC_RESTORE},
      {TSysButtonKind::sbMaximize, TWindowState::wsMinimized, DFCS_CAPTIONMAX, SC_MAXIMIZE},
  };
  for (const Case& c : cases) {
    TCaptionForm& form = ShownForm();
    TSystemButton& button = Button(form, c.Kind);
    // Drawn and clicked without the screen, since a minimized form shows nothing.
    form.SetWindowState(c.State);
    TBitmap face(40, 30);
    TCanvas canvas(face);
    // The canvas is passed in wParam, so the button paints into the bitmap instead of the screen.
    button.Perform(WM_PAINT, reinterpret_cast<WPARAM>(&canvas));
    TBitmap expected(40, 30);
    TCanvas(expected).DrawFrameControl({0, 0, 40, 30}, DFC_CAPTION, c.Face);
    EXPECT_EQ(face.RowBytes(), expected.RowBytes());
    // The row sizes are checked equal first, so comparing 30 rows of bytes covers the same range
    // in both bitmaps.
    EXPECT_TRUE(std::equal(face.Bits(), face.Bits() + face.RowBytes() * 30, expected.Bits())) << c.Face;
    form.Commands.clear();
    // Client point (5, 5) lies inside the 40 x 30 button, so the down and up messages make a full
    // click.
    button.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    button.Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(form.Commands, std::vector<WPARAM>{c.Command}) << static_cast<int>(c.Kind);
    // The form is freed at the end of each case, so every case starts with a new form.
    form.Free();
  }
}

// With AutoSize on, the size is the system caption-button metrics less 2 and 4. Moving the button
// keeps AutoSize on, but setting a size turns it off. Turning AutoSize back on restores the metric
// size and keeps the moved left edge of 7.
TEST_F(SystemButtonTest, ASizeSetInCodeTurnsAutoSizeOff) {
  TCaptionForm& form = ShownForm();
  TSystemButton& button = Make<TSystemButton>(form, "SystemButton1");
  const TSize system{GetSystemMetrics(SM_CXSIZE) - 2, GetSystemMetrics(SM_CYSIZE) - 4};
  EXPECT_TRUE(button.AutoSize());
  EXPECT_EQ((TSize{button.Width(), button.Height()}), system);
  button.SetLeft(7); // a move keeps it
  EXPECT_TRUE(button.AutoSize());
  button.SetHeight(30);
  EXPECT_FALSE(button.AutoSize());
  EXPECT_EQ(button.Height(), 30);
  button.SetAutoSize(true);
  EXPECT_EQ(button.BoundsRect(), Bounds(7, 0, system.Width, system.Height));
}

// An empty glyph does not change the kind, but a real picture turns the button into a glyph
// button.
TEST_F(SystemButtonTest, AGlyphMakesAGlyphButtonDrawnInTheMiddle) {
  TCaptionForm& form = ShownForm();
  TSystemButton& button = Button(form, TSysButtonKind::sbMinimize);
  button.SetGlyph(TBitmap{});
  EXPECT_EQ(button.Kind(), TSysButtonKind::sbMinimize) << "an empty picture leaves the kind";
  button.SetGlyph(Solid(7, 7, kGreen));
  EXPECT_EQ(button.Kind(), TSysButtonKind::sbGlyph);
  Settle();
  // (40 - 7) / 2 = 16 and (30 - 7) / 2 = 11, from the button's corner at (300, 60).
  EXPECT_EQ(InkBox({300, 60, 340, 90}, ColorToRGB(clBtnFace)).IsEmpty(), false);
  // All 49 pixels of the 7 x 7 glyph are green at the centred offset. The same count over the
  // whole button shows that no green is drawn anywhere else.
  EXPECT_EQ(CountPixels({316, 71, 323, 78}, kGreen), 49);
  EXPECT_EQ(CountPixels({300, 60, 340, 90}, kGreen), 49);
  Desktop().MoveMouse(310, 70);
  Desktop().Click();
  Settle();
  EXPECT_TRUE(form.Commands.empty()) << "a glyph button only clicks";
}

// A disabled button is drawn with the inactive face, and a click on it sends no command and leaves
// the form shown.
TEST_F(SystemButtonTest, ADisabledButtonLooksInactiveAndSendsNothing) {
  TCaptionForm& form = ShownForm();
  TSystemButton& button = Button(form);
  button.SetEnabled(false); // repainted at once
  EXPECT_TRUE(Shows(button, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_INACTIVE));
  Desktop().MoveMouse(310, 70);
  Desktop().Click();
  Settle();
  EXPECT_TRUE(form.Commands.empty());
  EXPECT_TRUE(form.Visible());
}

// The first form shown is the main one. Closing the second form hides only that form and leaves
// the application running.
TEST_F(SystemButtonTest, TheCloseButtonClosesItsForm) {
  ShownForm(); // the main form
  TCaptionForm& second = ShownForm();
  Button(second);
  Desktop().MoveMouse(310, 70);
  Desktop().Click();
  Settle();
  EXPECT_FALSE(second.Visible());
  EXPECT_FALSE(Application->Terminated());
}

} // namespace
