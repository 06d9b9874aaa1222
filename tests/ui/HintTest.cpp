/*
 * Tests for hint popups, using the real timing of the hint controller on a virtual clock. The
 * fixture enables hints and creates a form that shows them. It adds a box with a two-part hint at
 * client 10,10, and a plain box without a hint at 100,10. The tests move the desktop pointer with
 * Hover and let time pass with Run, then check HintShown.
 */
#include "platform/ui/Hint.h"

#include "ControlsFixture.h"
#include "platform/rtl/Ticks.h"

class HintTest : public ControlsTest {
protected:
  HintTest()
      : Hints(EnableHints()), Form(Application->CreateForm<TRecordingForm>()),
        Button(MakeComponent<TColorBox>(&Form)), Plain(MakeComponent<TColorBox>(&Form)) {
    Form.SetShowHint(true);
    Button.SetBounds(10, 10, 60, 30);
    // The part before "|" is what the hint window displays, as checked below.
    Button.SetHint("Open puzzle|Opens a puzzle file");
    Button.SetParent(&Form);
    Plain.SetBounds(100, 10, 60, 30);
    Plain.SetParent(&Form);
    Form.Show();
    Application->ProcessMessages();
  }
  void Run(uint32_t milliseconds) {
    Application->HandleMessagesUntil(GetTickCount() + milliseconds);
    Application->ProcessMessages();
  }
  // A hint counts as shown only when both the framework's window and its backend window are
  // visible.
  bool HintShown() { return Hints.Window().Visible() && Desktop->Window(BackendOf(Hints.Window())).Visible; }
  void Hover(int x, int y) {
    Desktop->MoveMouse(x, y);
    Application->ProcessMessages();
  }

  THintController& Hints;
  TRecordingForm& Form;
  TColorBox& Button;
  TColorBox& Plain;
};

TEST_F(HintTest, AppearsAfterARestAndHidesOnLeaving) {
  Hover(130, 125); // on the button (client 30, 15)
  // Together with the next Run, this places the delay before the hint appears between 400 and 550
  // ms.
  Run(400);
  EXPECT_FALSE(HintShown());
  Run(150);
  ASSERT_TRUE(HintShown());
  EXPECT_EQ(Hints.Window().Text(), "Open puzzle");
  EXPECT_GT(Hints.Window().Top(), 125) << "below the pointer";
  EXPECT_EQ(Desktop->ActiveWindow(), BackendOf(Form)) << "the hint takes no activation";

  Hover(135, 128); // moving on the same control keeps it
  EXPECT_TRUE(HintShown());
  // This point lies over the plain box, which has no hint, so the hint goes at once and does not
  // return while the pointer stays there.
  Hover(230, 125); // a control without a hint
  EXPECT_FALSE(HintShown());
  Run(1000);
  EXPECT_FALSE(HintShown());
  Hover(130, 125);
  Run(600);
  EXPECT_TRUE(HintShown());
  Hover(700, 500); // off the program's windows
  EXPECT_FALSE(HintShown());
}

TEST_F(HintTest, APressHidesItUntilThePointerComesBack) {
  Hover(130, 125);
  Run(600);
  ASSERT_TRUE(HintShown());
  // Pressing on the button dismisses the hint. Small moves on the same control do not bring it
  // back.
  Desktop->Press();
  Desktop->Release();
  Application->ProcessMessages();
  EXPECT_FALSE(HintShown());
  Hover(132, 126);
  Run(1000);
  EXPECT_FALSE(HintShown()) << "not again while the pointer stays";
  // Leaving for the plain box and returning rearms the hint.
  Hover(250, 125);
  Hover(130, 125);
  Run(600);
  EXPECT_TRUE(HintShown());
  // A normal hint hides itself well within these 3000 ms.
  Run(3000);
  EXPECT_FALSE(HintShown()) << "a hint goes after a while";
}

TEST_F(HintTest, OnlyWhereHintsAreShown) {
  // With the form's ShowHint off, the button shows no hint until its own ShowHint is set. The
  // pointer then leaves and returns so the hint is rearmed.
  Form.SetShowHint(false);
  Hover(130, 125);
  Run(1000);
  EXPECT_FALSE(HintShown());
  Button.SetShowHint(true);
  Hover(131, 125);
  Hover(250, 125);
  Hover(130, 125);
  Run(600);
  EXPECT_TRUE(HintShown());
}

// A control may keep its hint up while the pointer rests on it; a hint wider than the screen breaks
// its lines between words and keeps to the screen.
TEST_F(HintTest, AStayingHintStaysAndAWideHintKeepsToTheScreen) {
  // Twelve lines, each far wider than the 300-pixel work area set below, so each one must be
  // broken.
  std::string list;
  for (int i = 0; i < 12; ++i)
    list += (i ? "\n" : "") +
            std::string("Ctrl+Shift+Z or Backspace: a key and the long words of what it does, ") +
            "which run on and on past the edge of a small screen " + std::to_string(i);
  Button.SetHint(list);
  Button.SetHintStays(true);
  const TRect area{0, 0, 300, 600};
  Desktop->SetWorkArea(area);
  Hover(130, 125);
  Run(600);
  ASSERT_TRUE(HintShown());
  Run(10000);
  EXPECT_TRUE(HintShown()) << "the hint stays while the pointer rests";
  const TRect bounds = Hints.Window().BoundsRect();
  EXPECT_EQ(bounds.Intersected(area), bounds) << "the hint keeps to the screen";
  // The bound is 12 × 2 × 13 = 312 pixels of height for the twelve source lines.
  EXPECT_GT(bounds.Height(), 12 * 2 * 13) << "each line broken at least once";
  Hover(230, 125);
  EXPECT_FALSE(HintShown());
}
