// The windows as the program makes them: the About window's settings, text and links, the
// congratulation window's shape and place, and the turn pointer's number.

#include "GameFixture.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Label.h"
#include "platform/ui/Memo.h"

TEST_F(GameTest, AboutWindowIsAFixedDialogWhoseLinksOpenTheirAddresses) {
  StartGame();
  auto& about = *static_cast<TAboutForm*>(Main->AboutForm());
  EXPECT_FALSE(about.Visible());
  EXPECT_EQ(about.Caption(), "");
  EXPECT_EQ(about.BorderStyle(), TFormBorderStyle::bsDialog);
  EXPECT_EQ(about.BorderIcons(), 0u);
  EXPECT_EQ(about.ClientWidth(), 572);
  EXPECT_EQ(about.ClientHeight(), 429);
  EXPECT_EQ(about.Constraints().MinWidth, about.Constraints().MaxWidth);
  EXPECT_EQ(about.Constraints().MinHeight, about.Constraints().MaxHeight);
  EXPECT_EQ(about.Label4->DisplayText(), "to download new skins & puzzles!");

  // Twelve lines, the quotation marks and the dash as the characters they stand for.
  const std::vector<std::string>& lines = about.Memo1->Lines();
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[3], "     1. Press \xE2\x80\x9COpen\xE2\x80\x9D button & choose the puzzle.");
  EXPECT_EQ(lines[6], "clockwise turn & left \xE2\x80\x93 for anticlockwise turn.");
  EXPECT_EQ(lines[0].back(), ' ');

  std::vector<std::string> opened;
  about.OpenDocument = [&](const std::string& file, const std::string& parameters,
                           const std::string& directory, int) {
    opened.push_back(file + "|" + parameters + "|" + directory);
    return TShellResult::Started;
  };
  // The address opened follows the mail label's text; the site opens its full address, not the text.
  about.MailLabel->SetCaption("someone@example.net");
  about.MailLabel->Click();
  about.SiteLabel->Click();
  EXPECT_EQ(opened, (std::vector<std::string>{"mailto:someone@example.net||",
                                              "https://www.example.org/kelyorvin/||"}));

  Click(*Main->HelpHSSkinBtn);
  EXPECT_EQ(Count("about"), 1);
  EXPECT_FALSE(about.Visible());
}

// The memo's texts were laid out by hand, one line of the box each: with the face that stands in for
// "MS Sans Serif", every line must fit the box's width, or its last word wraps to a line of its own.
TEST_F(GameTest, AboutMemoShowsEveryLineAsTheTextsWereLaidOut) {
  StartGame();
  const TMemo& memo = *static_cast<TAboutForm*>(Main->AboutForm())->Memo1;
  const int width = memo.ClientWidth() - 2 * TMemo::TextInset;
  for (const std::string& line : memo.Lines()) {
    const std::string shown = line.substr(0, line.find_last_not_of(' ') + 1);
    EXPECT_LE(GetTextExtent(memo.Font().LogFont(), shown).Width, width) << '"' << shown << '"';
  }
  EXPECT_EQ(memo.DisplayLines().size(), memo.Lines().size());
}

TEST_F(GameTest, CongratulationWindowTakesTheMainWindowsBoundsAndTheShapeOfItsText) {
  StartGame();
  TForm& msg = *Main->MsgForm();
  EXPECT_FALSE(msg.Visible());
  EXPECT_EQ(msg.FormStyle(), TFormStyle::fsStayOnTop);
  Main->SetBounds(40, 30, 700, 500);
  msg.Show();
  Application->ProcessMessages();
  EXPECT_EQ(msg.BoundsRect(), Main->BoundsRect());
  const auto& shape = Desktop->Window(GetTopLevel(msg.Handle())->Backend).Shape;
  ASSERT_TRUE(shape.has_value());
  // The letters start at the window's left edge, 120 and 200 pixels below its top.
  const TRect box = shape->BoundingBox();
  EXPECT_EQ(box.Left, 0);
  EXPECT_EQ(box.Top, 120);
  EXPECT_GT(box.Bottom, 200 + 40); // the second line, below the first
  // The letters are solid, in the button-face colour, over the main window.
  TPoint letter{-1, -1};
  for (int x = box.Left; x < box.Right && letter.X < 0; ++x)
    if (shape->Contains(x, 150)) letter = {x, 150};
  ASSERT_GE(letter.X, 0);
  EXPECT_EQ(Desktop->SnapshotScreen().GetPixel(40 + letter.X, 30 + letter.Y), ColorToRGB(clBtnFace));
  msg.Hide();
  // The bounds are taken anew at each showing.
  Main->SetBounds(100, 80, 640, 480);
  msg.Show();
  EXPECT_EQ(msg.BoundsRect(), Main->BoundsRect());
  msg.Hide();
}

TEST_F(GameTest, TurnPointerTakesTheFirstFreeCursorNumberFrom100) {
  // Number 100 is taken before the window is made, so the turn pointer goes to 101.
  Audio.Lengths.clear();
  SetAudioService(&Audio);
  auto backend = std::make_unique<THeadlessBackend>();
  Desktop = backend.get();
  Session = std::make_unique<TUiSession>(std::move(backend));
  Screen->SetCursors(100, LoadStandardCursor(TStandardCursor::Cross));
  PrepareApplication();
  Main = &CreateGameWindows<TTestMainForm>(BundledGame());
  EXPECT_EQ(Main->TurnCursor(), 101);
  EXPECT_EQ(FrameCount(Screen->Cursors(101)), 4);
}

// The main window on a desktop: its icon in every size, the congratulation window a notification,
// and the desktop's changes of its state obeyed as the program's own (a restored window is
// maximized again, also when the window manager restored it).
TEST_F(GameTest, MainWindowFollowsTheDesktop) {
  StartGame();
  const TBackendWindow main = GetTopLevel(Main->Handle())->Backend;
  EXPECT_EQ(Desktop->Window(main).IconSizes, (std::vector<TSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
  EXPECT_EQ(Desktop->Window(GetTopLevel(Main->MsgForm()->Handle())->Backend).Style.Kind,
            TBackendWindowKind::Notification);
  ASSERT_EQ(Main->WindowState(), TWindowState::wsMaximized);

  Desktop->DesktopMinimize(main);
  Application->ProcessMessages();
  EXPECT_EQ(Main->WindowState(), TWindowState::wsMinimized);
  Desktop->DesktopRestore(main);
  Application->ProcessMessages();
  EXPECT_EQ(Main->WindowState(), TWindowState::wsMaximized);

  Desktop->DesktopRestore(main); // the window manager takes the maximized state away
  Application->ProcessMessages();
  EXPECT_EQ(Main->WindowState(), TWindowState::wsMaximized);
  EXPECT_TRUE(Desktop->Window(main).Maximized);
  EXPECT_EQ(Main->BoundsRect(), Desktop->WorkArea());
}
