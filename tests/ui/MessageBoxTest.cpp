/*
 * Tests for the modal message box. ShowMessageBox shows a box form and waits for an answer. Each
 * test sets a Script whose steps run while the box waits: they find the box through the active
 * window with OpenBox, inspect it, and then press keys or buttons. The checks cover disabling the
 * other windows, the return code of each button layout, button letters in another script, the
 * layout of long text, and the application's error reporting.
 */
#include "platform/ui/MessageBox.h"

#include "ControlsFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Button.h"

class MessageBoxTest : public ControlsTest {
protected:
  // Gives null when the active window is not a message box form.
  TMessageBoxForm* OpenBox() { return dynamic_cast<TMessageBoxForm*>(FindControl(GetActiveWindow())); }
};

TEST_F(MessageBoxTest, BlocksTheOtherWindowsUntilOkAndGivesTheActivationBack) {
  auto& main = Application->CreateForm<TRecordingForm>();
  auto& other = Application->CreateForm<TRecordingForm>(kGreen);
  other.SetBounds(600, 100, 100, 100);
  other.Show();
  main.Show();
  Application->ProcessMessages();
  int clicksOnMain = 0;
  main.OnClick = [&](TObject*) { ++clicksOnMain; };

  TMessageBoxForm* box = nullptr;
  Script({
      [&] {
        box = OpenBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Caption(), "Info");
        EXPECT_EQ(box->Text(), "Sorry, you have no installed skins for this puzzle.");
        EXPECT_EQ(box->Icon(), MB_ICONINFORMATION);
        EXPECT_EQ(box->ButtonCount(), 1);
        // Every other form is disabled while the box is open, not just the one that was active.
        EXPECT_FALSE(IsWindowEnabled(main.Handle()));
        EXPECT_FALSE(IsWindowEnabled(other.Handle()));
        // The click and the key are sent while the box is open. After it closes, the counts at the
        // end show that main received neither.
        ClickAt(150, 150); // the main window takes no click while the box is open
        Desktop->KeyDown('A');
      },
      [&] {
        EXPECT_EQ(OpenBox(), box) << "the box keeps the activation";
        ClickOn(box->Buttons(0));
      },
  });
  EXPECT_EQ(ShowMessageBox("Info", "Sorry, you have no installed skins for this puzzle.",
                           MB_OK | MB_ICONINFORMATION),
            IDOK);
  // Both steps ran, so the box was still open when the second step clicked its only button.
  EXPECT_TRUE(ScriptDone());
  EXPECT_TRUE(IsWindowEnabled(main.Handle()));
  EXPECT_TRUE(IsWindowEnabled(other.Handle()));
  // Closing the box gives the activation back to the form that held it before.
  EXPECT_TRUE(main.Active());
  Application->ProcessMessages();
  EXPECT_EQ(clicksOnMain, 0);
  EXPECT_EQ(main.Count(WM_KEYDOWN), 0);
}

TEST_F(MessageBoxTest, AnswersTheCodeOfTheButtonPressed) {
  auto& main = Application->CreateForm<TRecordingForm>();
  main.Show();
  struct Case {
    UINT Flags;
    std::function<void(THeadlessBackend&)> Press;
    int Code;
  } cases[] = {
      {MB_OK, [](THeadlessBackend& d) { d.KeyDown(VK_RETURN); }, IDOK},
      {MB_OK, [](THeadlessBackend& d) { d.KeyDown(VK_ESCAPE); }, IDOK},
      {MB_OKCANCEL, [](THeadlessBackend& d) { d.KeyDown(VK_ESCAPE); }, IDCANCEL},
      {MB_OKCANCEL, [](THeadlessBackend& d) { d.KeyDown(VK_RIGHT), d.KeyDown(VK_RETURN); }, IDCANCEL},
      {MB_YESNO, [](THeadlessBackend& d) { d.TypeText("n"); }, IDNO},
      // Escape does nothing without a Cancel button; the Y that follows answers.
      {MB_YESNO, [](THeadlessBackend& d) { d.KeyDown(VK_ESCAPE), d.TypeText("y"); }, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, [](THeadlessBackend& d) { d.KeyDown(VK_RETURN); }, IDNO},
      {MB_YESNOCANCEL, [](THeadlessBackend& d) { d.KeyDown(VK_LEFT), d.KeyDown(VK_SPACE); }, IDCANCEL},
      {MB_ABORTRETRYIGNORE, [](THeadlessBackend& d) { d.TypeText("i"); }, IDIGNORE},
      {MB_RETRYCANCEL, [](THeadlessBackend& d) { d.TypeText("R"); }, IDRETRY},
      {MB_RETRYCANCEL | MB_ICONQUESTION, [&](THeadlessBackend& d) { d.RequestClose(BackendOf(*OpenBox())); },
       IDCANCEL},
  };
  for (const Case& c : cases) {
    // The case is captured by reference. It stays valid because the step runs inside the
    // ShowMessageBox call on the next line.
    Script({[&] { c.Press(*Desktop); }});
    EXPECT_EQ(ShowMessageBox("Question", "Go on?", c.Flags), c.Code) << "flags " << c.Flags;
    EXPECT_TRUE(main.Active());
  }
}

// A button's letter answers typed alone or with Alt, and in another script (Cyrillic) too, where it
// comes as the character the key gives in the keyboard's layout.
TEST_F(MessageBoxTest, AButtonsLetterAnswersAloneOrWithAltInAnyScript) {
  auto& main = Application->CreateForm<TRecordingForm>();
  main.Show();
  const auto inRussian = [&] {
    TMessageBoxForm* box = OpenBox();
    // The captions change after the box opens and before the keys arrive. The Alt+N case, which
    // keeps the Latin captions, comes first.
    box->Buttons(0).SetCaption("&\u0414\u0430");       // Yes
    box->Buttons(1).SetCaption("&\u041d\u0435\u0442"); // No
    return box;
  };
  const std::function<void()> presses[] = {
      [&] { Desktop->KeyDown('N', kmAlt); },
      [&] {
        TMessageBoxForm* box = inRussian();
        // A lower-case Cyrillic en arrives as a character event and matches the "&" letter of
        // "Нет", which gives No.
        Desktop->QueueEvent({.Kind = TBackendEventKind::Char, .Window = BackendOf(*box), .Char = U'\u043d'});
      },
      [&] {
        inRussian();
        // The key is Y but the character is н. The test expects No, so the character decides
        // rather than the key code.
        Desktop->KeyDown('Y', kmAlt, U'\u043d'); // the Russian layout has Н on Y
      },
  };
  for (const auto& press : presses) {
    Script({press});
    EXPECT_EQ(ShowMessageBox("Question", "Go on?", MB_YESNO), IDNO);
  }
}

TEST_F(MessageBoxTest, LongTextWrapsAboveTheButtons) {
  const std::string text(60, 'x');
  std::string sentence;
  for (int i = 0; i < 40; ++i)
    sentence += "word" + std::to_string(i) + " ";
  Script({[&] {
    TMessageBoxForm* box = OpenBox();
    ASSERT_NE(box, nullptr);
    // The 40-word sentence must wrap, not widen the box past 520 pixels. Each button must lie
    // inside the client area, below at least three text lines.
    EXPECT_LT(box->Width(), 520);
    for (int i = 0; i < box->ButtonCount(); ++i) {
      const TRect r = box->Buttons(i).BoundsRect();
      EXPECT_LE(r.Right, box->ClientWidth());
      EXPECT_LE(r.Bottom, box->ClientHeight());
      EXPECT_GT(r.Top, 3 * GetTextMetrics(box->Font().LogFont()).Height) << "below several lines of text";
    }
    Desktop->KeyDown(VK_ESCAPE);
  }});
  EXPECT_EQ(ShowMessageBox("Info", sentence, MB_YESNOCANCEL | MB_ICONWARNING), IDCANCEL);
}

TEST_F(MessageBoxTest, TheApplicationsErrorBoxIsTheMessageBox) {
  // Exceptions escaping an event handler are then reported in this message box. Here the error
  // text is "Range check error." and the icon is MB_ICONERROR.
  UseMessageBoxForErrors();
  auto& form = Application->CreateForm<TRecordingForm>();
  form.Show();
  form.OnClick = [](TObject*) { throw ERangeError(); };
  Script({[&] {
    TMessageBoxForm* box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), "Range check error.");
    EXPECT_EQ(box->Icon(), MB_ICONERROR);
    EXPECT_FALSE(IsWindowEnabled(form.Handle()));
    Desktop->KeyDown(VK_RETURN);
  }});
  // The click raises the exception from OnClick, and the box then runs its modal loop during
  // ProcessMessages.
  ClickAt(150, 150);
  Application->ProcessMessages();
  EXPECT_TRUE(ScriptDone());
  EXPECT_TRUE(form.Active());
}
