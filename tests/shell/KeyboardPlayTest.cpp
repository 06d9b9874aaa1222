// Play beyond the classic game, on the headless desktop: the keys, undo, redo and restart against
// the colour state, the ring around the selected circle, and the turn counter and its clock.

#include "GameFixture.h"
#include "shaped/FormRegion.h"
#include "shell/GamePlay.h"
#include "shell/KeyMap.h"
#include "shell/MainLayout.h"
#include "shell/SelectionRing.h"
#include "shell/TurnCounterPanel.h"

#include <fstream>

namespace {

constexpr const char* Twins = "01-Twins-Easy.KYP";

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() && a.RowBytes() == b.RowBytes() &&
         std::equal(a.Bits(), a.Bits() + std::size_t(a.RowBytes()) * a.Height(), b.Bits());
}

} // namespace

// ---- The key map ----

namespace {

// The README's table of keys: the first cell of each row, its backquotes taken out.
std::vector<std::string> ReadmeKeys() {
  std::ifstream in(KY_TEST_README);
  std::vector<std::string> keys;
  bool inTable = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| Keys |", 0) == 0) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    if (line.empty() || line[0] != '|') break;
    if (line.rfind("|---", 0) == 0) continue;
    std::string cell = line.substr(2, line.find(" |", 1) - 2);
    std::erase(cell, '`');
    keys.push_back(cell);
  }
  return keys;
}

// The keys part of each line of the list: what comes before ": ".
std::vector<std::string> ListedKeys(const std::vector<std::string>& lines) {
  std::vector<std::string> keys;
  for (const std::string& line : lines)
    keys.push_back(line.substr(0, line.find(": ")));
  return keys;
}

const TButtonLetters EnglishLetters = {{'O', TCommandKind::Open},
                                       {'S', TCommandKind::Start},
                                       {'W', TCommandKind::ShowDown},
                                       {'K', TCommandKind::Skin},
                                       {'H', TCommandKind::Help}};

} // namespace

TEST(KeyMap, TheKeyTableListsTheKeysOfTheReadmeInItsOrder) {
  const std::vector<std::string> readme = ReadmeKeys();
  ASSERT_GE(readme.size(), 16u) << "the README's table of keys was not found";
  EXPECT_EQ(ListedKeys(KeyListLines({}, false)), readme);
}

TEST(KeyMap, EveryKeyGivesTheCommandOfItsRowAndNoOtherKeyGivesAny) {
  int given = 0;
  for (WPARAM key = 0; key < 256; ++key) {
    for (TShiftState shift = 0; shift <= (ssShift | ssAlt | ssCtrl); ++shift) {
      TGameCommand expected;
      if (shift == 0 && key >= '1' && key <= '8')
        expected = TGameCommand::Select(static_cast<int>(key - '0'));
      for (const TKeyRow& row : KeyTable())
        if (row.Input == TKeyInput::Down && row.Key == key && row.Shift == shift) expected = row.Command;
      for (const TButtonLetter& letter : EnglishLetters)
        if (shift == ssAlt && key == static_cast<WPARAM>(letter.Letter))
          expected = TGameCommand::Make(letter.Command);
      given += expected.Kind != TCommandKind::None;
      EXPECT_EQ(KeyDownCommand(TKey(key), shift, EnglishLetters), expected)
          << "key " << key << " shift " << shift;
    }
  }
  // The README's keys (M and Ctrl+Shift+Z among them), the eight digits and the five letters.
  EXPECT_EQ(given, 18 + 8 + 5);
  // Without the letters (their buttons cannot be clicked), Alt gives nothing.
  for (const TButtonLetter& letter : EnglishLetters)
    EXPECT_EQ(KeyDownCommand(TKey::OfChar(static_cast<char>(letter.Letter)), ssAlt), TGameCommand{})
        << static_cast<char>(letter.Letter);
  // "." and "," come as characters, not as keys.
  for (int c = 1; c < 256; ++c) {
    const char key = static_cast<char>(c);
    const TGameCommand expected = key == '.'   ? TGameCommand::Turn(TTurnDirection::Clockwise)
                                  : key == ',' ? TGameCommand::Turn(TTurnDirection::Anticlockwise)
                                               : TGameCommand{};
    EXPECT_EQ(KeyPressCommand(key), expected) << "character " << c;
  }
}

TEST(KeyMap, TheListNamesEveryKeyTheMouseAndTheButtonsLetters) {
  const std::string text = KeyListText(EnglishLetters);
  for (const char* named : {"1 to 8: select that circle", "Esc: clear the selection", "Ctrl+Shift+Z",
                            "M: marks on the pieces on or off", "\u2192 or . or right mouse button: ",
                            "\u2190 or , or left mouse button: ", "Show button or Alt+W: while held",
                            "Ctrl+O or Alt+O: ", "Ctrl+N or Alt+S: ", "F1 or Alt+H: ", "Alt+K: "})
    EXPECT_NE(text.find(named), std::string::npos) << named << " in\n" << text;
  EXPECT_EQ(text.find("none"), std::string::npos) << text;
  // A button without a letter is left out, and its line when nothing else is on it.
  EXPECT_EQ(KeyListText({}).find("Alt+"), std::string::npos);
  EXPECT_EQ(KeyListText({}).find("Skin:"), std::string::npos);
}

TEST(TurnCounterPanel, TimeShowsAsMinutesAndSecondsAndHoursPastAnHour) {
  const std::pair<uint32_t, const char*> cases[] = {
      {0, "0:00"},
      {999, "0:00"},
      {1000, "0:01"},
      {59999, "0:59"},
      {60000, "1:00"},
      {605000, "10:05"},
      {3599999, "59:59"},
      {3600000, "1:00:00"},
      {3661000, "1:01:01"},
      {36000000, "10:00:00"},
      {4294967295u, "1193:02:47"},
  };
  for (const auto& [ms, text] : cases)
    EXPECT_EQ(TTurnCounterPanel::FormatTime(ms), text) << ms;
  EXPECT_EQ(TTurnCounterPanel::FormatTurns(1), "1 turn");
  EXPECT_EQ(TTurnCounterPanel::FormatTurns(0), "0 turns");
}

// ---- Games ----

class KeyboardPlayTest : public GameTest {
protected:
  void SetUp() override { StartGame(); }

  void Key(WPARAM key, uint32_t modifiers = 0) {
    Pause();
    Desktop->KeyDown(static_cast<uint32_t>(key), modifiers);
    Desktop->KeyUp(static_cast<uint32_t>(key), modifiers);
    Application->ProcessMessages();
  }
  void Type(char c) {
    Pause();
    Desktop->TypeText(std::string(1, c));
    Application->ProcessMessages();
  }
  void OpenByKey(const std::string& fileName) {
    FileToOpen = fileName;
    Key('O', kmCtrl);
  }
  void StartByKey() {
    Key('N', kmCtrl);
    ASSERT_TRUE(Puzzle().Tangled());
  }
  // Turns a circle by its number key and an arrow.
  void TurnByKeys(int circle, TTurnDirection direction) {
    Key('0' + circle);
    Key(direction == TTurnDirection::Clockwise ? VK_RIGHT : VK_LEFT);
  }
  TTurnCounterPanel& Panel() { return Main->GamePlay().CounterPanel(); }
  TSelectionRing& Ring() { return Main->GamePlay().SelectionRing(); }
};

TEST_F(KeyboardPlayTest, AWholeGameByTheKeyboard) {
  OpenByKey(Twins);
  ASSERT_NE(Main->Puzzle(), nullptr);
  EXPECT_GE(IndexOf("open dialog in " + BundledGame() + "Puzzles/"), 0);
  EXPECT_FALSE(Panel().Visible()) << "the counter shows nothing before the first Start";
  StartByKey();
  EXPECT_TRUE(Panel().Visible());
  EXPECT_EQ(Panel().TurnsText(), "0 turns");
  EXPECT_EQ(Panel().TimeText(), "0:00");

  // Two known turns from the solution, in place of the random scramble, whose last two turns may
  // take each other back.
  TakeBackScrambleBut(0);
  std::vector<TTurn> left = {{1, TTurnDirection::Clockwise}, {2, TTurnDirection::Clockwise}};
  for (const auto& [circle, direction] : left)
    Puzzle().Permute(circle, direction);
  Puzzle().Redraw();
  ASSERT_FALSE(Puzzle().IsSolved());
  Main->Turns.clear();
  // A wrong turn first, taken back with Backspace.
  const TByteTable<> before = Puzzle().Colors();
  TurnByKeys(left.back().Circle, left.back().Direction);
  ASSERT_EQ(Main->Turns.size(), 1u);
  EXPECT_EQ(Panel().TurnsText(), "1 turn");
  Key(VK_BACK);
  EXPECT_EQ(Puzzle().Colors(), before);
  EXPECT_EQ(Panel().TurnsText(), "0 turns");
  // Then the two turns that solve, by "," and "." as well as the arrows.
  const int turnSounds = Count("sound Turn.wav");
  while (!left.empty()) {
    const auto [circle, direction] = left.back();
    left.pop_back();
    Key('0' + circle);
    ASSERT_EQ(Puzzle().Selected(), circle);
    Type(Opposite(direction) == TTurnDirection::Clockwise ? '.' : ',');
  }
  EXPECT_EQ(Count("sound Turn.wav"), turnSounds + 2);
  EXPECT_EQ(Count("sound Applause.wav"), 1);
  EXPECT_FALSE(Puzzle().Tangled());
  EXPECT_TRUE(Panel().TurnsText().starts_with("2 turns")) << Panel().TurnsText();
  EXPECT_FALSE(Panel().ClockRunning());
  // F1 shows the About window and Escape closes it; Key returns once the modal window has ended.
  OnAbout = [this](TAboutForm&) { Desktop->KeyDown(VK_ESCAPE); };
  Key(VK_F1);
  EXPECT_EQ(Count("about"), 1);
  EXPECT_FALSE(Main->AboutForm()->Visible());
}

TEST_F(KeyboardPlayTest, TheUnderlinedLettersClickTheirButtonsWhereTheButtonsCanBeClicked) {
  // Idle: Start, Show and Skin cannot be clicked, and neither do their letters anything.
  for (char letter : {'S', 'W', 'K'})
    Key(letter, kmAlt);
  EXPECT_EQ(Main->Puzzle(), nullptr);
  // The letter is the caption's, in whatever language it is written.
  Main->OpenHSSkinBtn->SetCaption("\u00d6&ffnen");
  FileToOpen = Twins;
  Key('O', kmAlt);
  EXPECT_EQ(Main->Puzzle(), nullptr);
  Key('F', kmAlt);
  ASSERT_NE(Main->Puzzle(), nullptr);
  EXPECT_EQ(Count("open dialog in " + BundledGame() + "Puzzles/"), 1);
  Key('S', kmAlt);
  ASSERT_TRUE(Puzzle().Tangled());
  const std::size_t scrambled = Main->Turns.size();
  Key('S', kmAlt);
  EXPECT_EQ(Main->Turns.size(), scrambled) << "Start is disabled while the game runs";
  // Alt+W held shows the initial order as holding Show does; letting go of the letter, with Alt
  // held or already let go, gives the game's colours back.
  const TByteTable<> game = Puzzle().Colors();
  for (uint32_t upModifiers : {kmAlt, 0u}) {
    Pause();
    Desktop->KeyDown('W', kmAlt);
    Application->ProcessMessages();
    EXPECT_TRUE(Puzzle().ShowingInitial());
    Key('1');
    EXPECT_EQ(Puzzle().Selected(), 0) << "no play while Show is held";
    if (upModifiers == 0) Desktop->KeyUp(VK_MENU, kmAlt);
    Desktop->KeyUp('W', upModifiers);
    Application->ProcessMessages();
    EXPECT_FALSE(Puzzle().ShowingInitial());
    EXPECT_EQ(Puzzle().Colors(), game);
  }
  // The window losing the keyboard while the letter is held lets Show go too: its key-up goes elsewhere.
  Pause();
  Desktop->KeyDown('W', kmAlt);
  Application->ProcessMessages();
  ASSERT_TRUE(Puzzle().ShowingInitial());
  Desktop->QueueEvent({.Kind = TBackendEventKind::FocusLost, .Window = GetBackendWindow(Main->Handle())});
  Application->ProcessMessages();
  EXPECT_FALSE(Puzzle().ShowingInitial());
  Desktop->Activate(GetBackendWindow(Main->Handle()));
  OnAbout = [this](TAboutForm&) { Desktop->KeyDown(VK_ESCAPE); };
  Key('H', kmAlt);
  EXPECT_EQ(Count("about"), 1);

  // A letter in another script comes as the character its key gives in the keyboard's layout, the key
  // itself named by its place (the Russian layout has С on C and П on G).
  Main->HelpHSSkinBtn->SetCaption("&\u0421\u043f\u0440\u0430\u0432\u043a\u0430");
  Main->ShowHSSkinBtn->SetCaption("&\u041f\u043e\u043a\u0430\u0437\u0430\u0442\u044c");
  Answered = 0; // the About window is shown again, the same window
  OnAbout = [this](TAboutForm&) { Desktop->KeyDown('C', kmAlt); }; // its Close button's letter
  Desktop->KeyDown('C', kmAlt, U'\u0441');
  Desktop->KeyUp('C', kmAlt);
  Application->ProcessMessages();
  EXPECT_EQ(Count("about"), 2);
  Pause();
  Desktop->KeyDown('G', kmAlt, U'\u043f');
  Application->ProcessMessages();
  EXPECT_TRUE(Puzzle().ShowingInitial());
  Desktop->KeyUp('G', kmAlt);
  Application->ProcessMessages();
  EXPECT_FALSE(Puzzle().ShowingInitial());
  Key('H', kmAlt);
  EXPECT_EQ(Count("about"), 2) << "H is no button's letter now";
}

TEST_F(KeyboardPlayTest, UndoRedoAndRestartFollowTheColours) {
  OpenPuzzle(Twins);
  StartByKey();
  const TByteTable<> start = Puzzle().Colors();
  TurnByKeys(1, TTurnDirection::Clockwise);
  const TByteTable<> one = Puzzle().Colors();
  Key('2');
  Type(',');
  const TByteTable<> two = Puzzle().Colors();
  ASSERT_NE(one, start);
  ASSERT_NE(two, one);
  EXPECT_EQ(Main->GamePlay().History().Count(), 2);

  // Undo turns circle 2 back with the turn's animation and sound; the selection stays.
  const int turnSounds = Count("sound Turn.wav");
  Main->Waits.clear();
  Key('Z', kmCtrl);
  EXPECT_EQ(Puzzle().Colors(), one);
  EXPECT_EQ(Count("sound Turn.wav"), turnSounds + 1);
  EXPECT_GE(Main->Waits.size(), static_cast<std::size_t>(Main->Skin()->FrameCount()));
  EXPECT_EQ(Puzzle().Selected(), 2);
  EXPECT_EQ(Panel().TurnsText(), "1 turn");
  Key('Y', kmCtrl);
  EXPECT_EQ(Puzzle().Colors(), two);
  Key(VK_BACK);
  Key(VK_BACK);
  EXPECT_EQ(Puzzle().Colors(), start);
  Key(VK_BACK);
  EXPECT_EQ(Puzzle().Colors(), start) << "nothing is left to undo";
  Key('Z', kmCtrl | kmShift);
  EXPECT_EQ(Puzzle().Colors(), one);
  EXPECT_EQ(Main->GamePlay().History().RedoCount(), 1);

  // Restart: the scramble's colours at once, on screen too; the clock runs on. Ctrl+Z takes it back,
  // position and turns, and Ctrl+Y restarts again, neither animated.
  Key('2');
  Key(VK_RIGHT);
  const TByteTable<> beforeRestart = Puzzle().Colors();
  ASSERT_EQ(Panel().TurnsText(), "2 turns");
  Desktop->AdvanceClock(3000);
  const std::string time = Panel().TimeText();
  const int waits = static_cast<int>(Main->Waits.size());
  const int sounds = Count("sound Turn.wav");
  Key('R', kmCtrl);
  EXPECT_EQ(Puzzle().Colors(), start);
  EXPECT_EQ(Panel().TurnsText(), "0 turns");
  Key('Z', kmCtrl);
  EXPECT_EQ(Puzzle().Colors(), beforeRestart);
  EXPECT_EQ(Panel().TurnsText(), "2 turns");
  Key('Y', kmCtrl);
  EXPECT_EQ(Puzzle().Colors(), start);
  EXPECT_EQ(Panel().TurnsText(), "0 turns");
  EXPECT_EQ(static_cast<int>(Main->Waits.size()), waits) << "a restart is not animated";
  EXPECT_EQ(Count("sound Turn.wav"), sounds);
  EXPECT_TRUE(Panel().ClockRunning());
  Application->HandleMessagesUntil(GetTickCount() + 1000);
  EXPECT_NE(Panel().TimeText(), "0:00");
  EXPECT_NE(Panel().TimeText(), time);
  const TBitmap shown = Puzzle().Image(Puzzle().FrontImage())->Picture().Clone();
  Puzzle().Redraw();
  EXPECT_TRUE(SamePixels(shown, Puzzle().Image(Puzzle().FrontImage())->Picture()))
      << "the restart drew the colours it put back";

  // Undone, the restart gives back the turns before it, each to be undone with its animation.
  Key(VK_BACK);
  Key(VK_BACK);
  EXPECT_EQ(Puzzle().Colors(), one);
  EXPECT_EQ(Panel().TurnsText(), "1 turn");
  EXPECT_EQ(Count("sound Turn.wav"), sounds + 1);
  // A restart with no turn to take back is no step: the redo list stays.
  Key(VK_BACK);
  ASSERT_EQ(Puzzle().Colors(), start);
  Key('R', kmCtrl);
  Key('Y', kmCtrl);
  EXPECT_EQ(Puzzle().Colors(), one);
}

TEST_F(KeyboardPlayTest, AReversingTurnByTheMouseCountsAsAnUndo) {
  OpenPuzzle(Twins);
  Click(*Main->TangleHSSkinBtn);
  const TByteTable<> start = Puzzle().Colors();
  PointTo(CircleCentre(1));
  PressOnPicture(TBackendButton::Right);
  const TByteTable<> one = Puzzle().Colors();
  EXPECT_EQ(Panel().TurnsText(), "1 turn");
  PressOnPicture(TBackendButton::Left);
  EXPECT_EQ(Puzzle().Colors(), start);
  EXPECT_EQ(Panel().TurnsText(), "0 turns");
  // It can be redone; two turns the same way are two turns.
  Key('Y', kmCtrl);
  EXPECT_EQ(Puzzle().Colors(), one);
  PressOnPicture(TBackendButton::Right);
  EXPECT_EQ(Panel().TurnsText(), "2 turns");
}

TEST_F(KeyboardPlayTest, NothingBeforeStartDuringATurnWhileShowIsHeldOrAfterSuccess) {
  OpenPuzzle(Twins);
  const TByteTable<> initial = Puzzle().Colors();
  for (WPARAM key : {WPARAM('1'), VK_TAB, VK_RIGHT, VK_LEFT})
    Key(key);
  Key('Z', kmCtrl);
  Key('R', kmCtrl);
  EXPECT_EQ(Puzzle().Selected(), 0);
  EXPECT_EQ(Count("sound Select.wav"), 0);
  EXPECT_TRUE(Main->Turns.empty());
  EXPECT_EQ(Puzzle().Colors(), initial);

  StartByKey();
  std::vector<TTurn> left = TakeBackScrambleBut(1);
  Main->Turns.clear();
  const TByteTable<> start = Puzzle().Colors();
  // A wrong turn, and keys that arrive while it is still turning: undo, restart, another turn.
  Key(left.back().Circle == 1 ? '2' : '1');
  Pause();
  Desktop->KeyDown(VK_RIGHT);
  for (uint32_t key : {uint32_t('Z'), uint32_t('R')})
    Desktop->KeyDown(key, kmCtrl);
  Desktop->KeyDown(VK_LEFT);
  Application->ProcessMessages();
  EXPECT_EQ(Main->Turns.size(), 1u);
  EXPECT_EQ(Main->GamePlay().History().Count(), 1);
  const TByteTable<> wrong = Puzzle().Colors();
  EXPECT_NE(wrong, start);

  // While Show is held the initial order shows, and undo and restart do nothing.
  Pause();
  Desktop->MoveMouse(Main->ShowHSSkinBtn->ClientToScreen({10, 10}));
  Desktop->Press();
  Application->ProcessMessages();
  ASSERT_TRUE(Puzzle().ShowingInitial());
  Key(VK_BACK);
  Key('R', kmCtrl);
  Pause();
  Desktop->Release();
  Application->ProcessMessages();
  EXPECT_EQ(Puzzle().Colors(), wrong);
  EXPECT_EQ(Main->GamePlay().History().Count(), 1);

  // Undo, then the solving turn; the game is over and cannot be taken back or restarted.
  Key(VK_BACK);
  EXPECT_EQ(Puzzle().Colors(), start);
  TurnByKeys(left.back().Circle, left.back().Reversed().Direction);
  ASSERT_FALSE(Puzzle().Tangled());
  const TByteTable<> solved = Puzzle().Colors();
  const std::size_t turns = Main->Turns.size();
  Key(VK_BACK);
  Key('Y', kmCtrl);
  Key('R', kmCtrl);
  Key('1');
  EXPECT_EQ(Main->Turns.size(), turns);
  EXPECT_EQ(Puzzle().Colors(), solved);
  EXPECT_EQ(Puzzle().Selected(), 0);
}

TEST_F(KeyboardPlayTest, KeysSelectOnlyTheCirclesThePuzzleHasAndTheRingShowsTheSelection) {
  OpenPuzzle(Twins);
  StartByKey();
  ASSERT_EQ(Puzzle().PuzzleFrame().CircleCount(), 2);
  for (char key = '3'; key <= '8'; ++key)
    Key(key);
  EXPECT_EQ(Puzzle().Selected(), 0);
  EXPECT_FALSE(Ring().Visible());
  EXPECT_EQ(Count("sound Select.wav"), 0);

  // The select sound once per new selection, the turn pointer as for the pointer's selection.
  Key('2');
  Key('2');
  EXPECT_EQ(Puzzle().Selected(), 2);
  EXPECT_EQ(Count("sound Select.wav"), 1);
  EXPECT_EQ(Main->Image1->Cursor(), Main->TurnCursor());
  Key('7');
  EXPECT_EQ(Puzzle().Selected(), 2);

  // The ring surrounds the selected circle's centre and leaves the pointer to the picture below.
  ASSERT_TRUE(Ring().Visible());
  const TPoint centre = Main->Image1->ClientToScreen(CircleCentre(2));
  EXPECT_TRUE(Ring().BoundsRect().Contains(Main->ScreenToClient(centre)));
  const TControl* front = Puzzle().FrontImage() == 1 ? Main->Image1 : Main->Image2;
  EXPECT_EQ(FindControlAtScreen(centre), front);

  // Tab and Shift+Tab wrap; Escape clears the selection and the ring.
  const int sounds = Count("sound Select.wav");
  Key(VK_TAB);
  EXPECT_EQ(Puzzle().Selected(), 1);
  Key(VK_TAB, kmShift);
  EXPECT_EQ(Puzzle().Selected(), 2);
  Key(VK_TAB);
  EXPECT_EQ(Puzzle().Selected(), 1);
  EXPECT_EQ(Count("sound Select.wav"), sounds + 3);
  Key(VK_ESCAPE);
  EXPECT_EQ(Puzzle().Selected(), 0);
  EXPECT_FALSE(Ring().Visible());
  Key(VK_TAB, kmShift);
  EXPECT_EQ(Puzzle().Selected(), 2);

  // The pointer's selection shows the same ring; it moves with the selection and is drawn over the
  // picture on the screen.
  PointTo(CircleCentre(1));
  ASSERT_EQ(Puzzle().Selected(), 1);
  ASSERT_TRUE(Ring().Visible());
  EXPECT_TRUE(
      Ring().BoundsRect().Contains(Main->ScreenToClient(Main->Image1->ClientToScreen(CircleCentre(1)))));
  const TBitmap screen = Desktop->SnapshotScreen();
  const TRect ring = Ring().BoundsRect();
  const TPoint top = Main->ClientToScreen({(ring.Left + ring.Right) / 2, ring.Top});
  EXPECT_EQ(screen.GetPixel(top.X, top.Y), ColorToRGB(clWhite));
  EXPECT_EQ(screen.GetPixel(top.X, top.Y + 2), ColorToRGB(clBlack));

  // Another skin lays the circles out anew; the ring follows its circle.
  Click(*Main->SkinHSSkinBtn);
  ASSERT_EQ(Puzzle().Selected(), 1);
  EXPECT_TRUE(
      Ring().BoundsRect().Contains(Main->ScreenToClient(Main->Image1->ClientToScreen(CircleCentre(1)))));
  EXPECT_EQ(Ring().Width(),
            Main->Skin()->CellSize() + Main->Skin()->EllipseOutset() - Main->Skin()->EllipseInset());
}

TEST_F(KeyboardPlayTest, TheCounterJoinsTheOutlineAndItsClockStopsAtSuccess) {
  OpenPuzzle(Twins);
  const std::string outline = Main->FormRegion->Region();
  StartByKey();
  // Right of the button row, never over the puzzle, and part of the window's shape.
  const TRect panel = Panel().BoundsRect();
  EXPECT_LE(panel.Bottom, ImageTop);
  EXPECT_GE(panel.Left, Main->HelpHSSkinBtn->BoundsRect().Right - 2);
  const TRegion& shape = *Desktop->Window(GetTopLevel(Main->Handle())->Backend).Shape;
  const TPoint panelCentre =
      Main->ClientToScreen({(panel.Left + panel.Right) / 2, (panel.Top + panel.Bottom) / 2});
  EXPECT_TRUE(shape.Contains(panelCentre));
  EXPECT_NE(Main->FormRegion->Region(), outline);

  // The clock: once a second, and only when its text changes.
  const int repaints = Panel().RepaintCount();
  Application->HandleMessagesUntil(GetTickCount() + 65200);
  EXPECT_EQ(Panel().TimeText(), "1:05");
  EXPECT_LE(Panel().RepaintCount() - repaints, 66);

  // Solved: the clock stops with the solving turn and the figures stay until the next Start.
  std::vector<TTurn> left = TakeBackScrambleBut(1);
  TurnByKeys(left.back().Circle, left.back().Reversed().Direction);
  ASSERT_FALSE(Puzzle().Tangled());
  const std::string final = Panel().TimeText();
  EXPECT_EQ(final, "1:05");
  const int atSuccess = Panel().RepaintCount();
  Application->HandleMessagesUntil(GetTickCount() + 10000);
  EXPECT_EQ(Panel().TimeText(), final);
  // The turns stay; par joins them once the solver's plan from the scramble is known.
  EXPECT_TRUE(Panel().TurnsText().starts_with("1 turn")) << Panel().TurnsText();
  EXPECT_LE(Panel().RepaintCount(), atSuccess + 1);

  StartByKey();
  EXPECT_EQ(Panel().TimeText(), "0:00");
  EXPECT_EQ(Panel().TurnsText(), "0 turns");
  // Another puzzle: nothing shows, and the outline is the button row's again.
  OpenPuzzle(Twins);
  EXPECT_FALSE(Panel().Visible());
  EXPECT_EQ(Main->FormRegion->Region(), outline);
}
